#include "engine/spline/MeshBuilder.h"
#include "engine/spline/SampleMeshes.h"

namespace engine::samples {

MeshPtr AsphaltWall() {
    // One vertical face: x, top and bottom y, normal, and its (top, bottom) pair per row.
    struct Face {
        float x, top, bottom, normalX;
        std::array<std::array<uint32_t, 2>, 3> rows;  // front, middle, back
    };
    static const Face kFaces[] = {
        {1.0f, 0.0f, -1.0f, 1, {{{34, 35}, {18, 21}, {19, 20}}}},
        {-1.0f, 0.0f, -1.0f, -1, {{{17, 16}, {3, 0}, {2, 1}}}},
        {0.97f, 1.2f, 0.0f, 1, {{{4, 5}, {6, 7}, {8, 9}}}},
        {0.92f, 1.2f, 0.0f, -1, {{{10, 11}, {12, 13}, {14, 15}}}},
        {-0.97f, 1.2f, 0.0f, -1, {{{23, 22}, {25, 24}, {27, 26}}}},
        {-0.92f, 1.2f, 0.0f, 1, {{{29, 28}, {31, 30}, {33, 32}}}},
    };
    constexpr float kRowZ[3] = {0.0f, 0.5f, 1.0f};

    MeshBuilder b;
    Mesh& m = b.mesh();
    m.vertices.resize(kAsphaltWallVertexCount);
    m.normals.resize(kAsphaltWallVertexCount);
    m.uv[0].resize(kAsphaltWallVertexCount);
    m.uv[1].resize(kAsphaltWallVertexCount);
    for (const Face& f : kFaces)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k) {
                uint32_t i = f.rows[r][k];
                m.vertices[i] = Vec3(f.x, k == 0 ? f.top : f.bottom, kRowZ[r]);
                m.normals[i] = Vec3(f.normalX, 0, 0);
                m.uv[0][i] = Vec2(k == 0 ? 1.0f : 0.0f, kRowZ[r]);
                m.uv[1][i] = Vec2(f.x * 0.5f + 0.5f, kRowZ[r]);
            }
    for (const Face& f : kFaces)
        for (int r = 0; r < 2; ++r)
            b.Quad(f.rows[r][0], f.rows[r + 1][0], f.rows[r + 1][1], f.rows[r][1]);
    // Wall tops: over the outer and inner faces' top vertices.
    for (auto [outer, inner] : {std::pair{2, 3}, std::pair{4, 5}})
        for (int r = 0; r < 2; ++r) {
            const Face &o = kFaces[outer], &in = kFaces[inner];
            uint32_t a = o.rows[r][0], bb = o.rows[r + 1][0], c = in.rows[r + 1][0],
                     d = in.rows[r][0];
            // The shared top vertices face sideways; orient the top by hand (up).
            Vec3 e1 = m.vertices[bb] - m.vertices[a], e2 = m.vertices[c] - m.vertices[a];
            if (glm::cross(e1, e2).y > 0)
                m.submeshes[0].insert(m.submeshes[0].end(), {a, bb, c, c, d, a});
            else
                m.submeshes[0].insert(m.submeshes[0].end(), {a, c, bb, c, a, d});
        }
    return b.Finish("AsphaltWall");
}

MeshPtr AsphaltSurface() {
    MeshBuilder b;
    ExtrudeProfile(b, {{{-1, 0}, {0, 1}, 0}, {{0, 0}, {0, 1}, 0.5f}, {{1, 0}, {0, 1}, 1}});
    return b.Finish("AsphaltSurface");
}

MeshPtr RoadSides() {
    MeshBuilder b;
    ExtrudeProfile(b, {{{-1, 0}, {-1, 0}, 0}, {{-1, -1.5f}, {-1, 0}, 1}});
    ExtrudeProfile(b, {{{1, 0}, {1, 0}, 0}, {{1, -1.5f}, {1, 0}, 1}});
    ExtrudeProfile(b, {{{-1, -1.5f}, {0, -1}, 0}, {{1, -1.5f}, {0, -1}, 1}});
    return b.Finish("RoadSides");
}

MeshPtr EdgeStrip() {
    MeshBuilder b;
    ExtrudeProfile(b, {{{-0.2f, 0.02f}, {0, 1}, 0}, {{0.2f, 0.02f}, {0, 1}, 1}});
    return b.Finish("EdgeStrip");
}

MeshPtr WallCoping() {
    // In metres: the walls' faces stand 7.36 and 7.76 m out at half-width 8.
    constexpr float kHalf = 8, kIn = 7.3f, kOut = 7.82f, kBevel = 0.1f;
    constexpr float kUnder = 1.14f, kEdge = 1.28f, kTop = kEdge + kBevel;
    MeshBuilder b;
    // One flat face from a to b (metres, as seen with the wall on the right). Normals are
    // authored across in half-widths too, so they come out right once scaled.
    auto face = [&](float s, Vec2 a, Vec2 c) {
        Vec2 d = c - a;
        Vec2 n = glm::normalize(Vec2(d.y, -d.x));
        Vec2 toward = Vec2((a.x + c.x) * 0.5f - (kIn + kOut) * 0.5f, (a.y + c.y) * 0.5f - 1.25f);
        if (glm::dot(n, toward) < 0) n = -n;
        ExtrudeProfile(b, {{{s * a.x / kHalf, a.y}, {s * n.x * kHalf, n.y}, 0},
                           {{s * c.x / kHalf, c.y}, {s * n.x * kHalf, n.y}, 1}});
    };
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 underIn(kIn, kUnder), edgeIn(kIn, kEdge), topIn(kIn + kBevel, kTop),
            topOut(kOut - kBevel, kTop), edgeOut(kOut, kEdge), underOut(kOut, kUnder);
        face(s, underIn, edgeIn);
        face(s, edgeIn, topIn);
        face(s, topIn, topOut);
        face(s, topOut, edgeOut);
        face(s, edgeOut, underOut);
        face(s, underOut, underIn);
        // Closed at both ends of every copy, so the road's first and last show no hollow.
        const Vec2 ring[] = {underIn, edgeIn, topIn, topOut, edgeOut, underOut};
        for (float z : {0.0f, 1.0f}) {
            uint32_t first = 0;
            for (int k = 0; k < 6; ++k) {
                uint32_t i =
                    b.Vertex(Vec3(s * ring[k].x / kHalf, ring[k].y, z), Vec3(0, 0, z * 2 - 1));
                if (k == 0) first = i;
            }
            for (uint32_t k = 1; k + 1 < 6; ++k) b.Triangle(first, first + k, first + k + 1);
        }
    }
    return b.Finish("WallCoping");
}

MeshPtr MetalRoad() {
    MeshBuilder b;
    const float w = 4, rim = 0.3f, rimH = 0.3f, depth = 0.6f;
    // Deck, rims (inner face, top, outer face down to the bottom), bottom.
    ExtrudeProfile(b, {{{-w + rim, 0}, {0, 1}, 0}, {{w - rim, 0}, {0, 1}, 1}});
    for (float s : {-1.0f, 1.0f}) {
        ExtrudeProfile(b, {{{s * (w - rim), 0}, {-s, 0}, 0}, {{s * (w - rim), rimH}, {-s, 0}, 1}});
        ExtrudeProfile(b, {{{s * (w - rim), rimH}, {0, 1}, 0}, {{s * w, rimH}, {0, 1}, 1}});
        ExtrudeProfile(b, {{{s * w, rimH}, {s, 0}, 0}, {{s * w, -depth}, {s, 0}, 1}});
    }
    ExtrudeProfile(b, {{{-w, -depth}, {0, -1}, 0}, {{w, -depth}, {0, -1}, 1}});
    return b.Finish("MetalRoad");
}

MeshPtr Bar() {
    MeshBuilder b;
    const float h = 0.25f;
    ExtrudeProfile(b, {{{-h, 2 * h}, {0, 1}, 0}, {{h, 2 * h}, {0, 1}, 1}});
    ExtrudeProfile(b, {{{-h, 0}, {-1, 0}, 0}, {{-h, 2 * h}, {-1, 0}, 1}});
    ExtrudeProfile(b, {{{h, 0}, {1, 0}, 0}, {{h, 2 * h}, {1, 0}, 1}});
    return b.Finish("Bar");
}

MeshPtr Gutter() {
    MeshBuilder b;
    // Inside: slope, floor, slope, smooth across the bends; u over the profile's length.
    const Vec2 nl = glm::normalize(Vec2(1.5f, 1)), nr = Vec2(-nl.x, nl.y);
    ExtrudeProfile(b, {{{-4, 1.5f}, nl, 0},
                       {{-3, 0}, glm::normalize(nl + Vec2(0, 1)), 0.2f},
                       {{3, 0}, glm::normalize(nr + Vec2(0, 1)), 0.8f},
                       {{4, 1.5f}, nr, 1}});
    // Rim tops and the outside.
    for (float s : {-1.0f, 1.0f}) {
        ExtrudeProfile(b, {{{s * 4, 1.5f}, {0, 1}, 0}, {{s * 4.4f, 1.5f}, {0, 1}, 1}});
        ExtrudeProfile(b, {{{s * 4.4f, 1.5f}, {s, 0}, 0}, {{s * 4.4f, -0.5f}, {s, 0}, 1}});
    }
    ExtrudeProfile(b, {{{-4.4f, -0.5f}, {0, -1}, 0}, {{4.4f, -0.5f}, {0, -1}, 1}});
    return b.Finish("Gutter");
}

}  // namespace engine::samples
