#include <cmath>

#include "engine/spline/MeshBuilder.h"
#include "engine/spline/SampleMeshes.h"

namespace engine::samples {
namespace {

// A closed circle profile around (0, cy), with a repeated seam point so u wraps cleanly.
std::vector<ProfilePoint> Circle(float radius, float cy, int sides, bool inward) {
    std::vector<ProfilePoint> pts;
    for (int i = 0; i <= sides; ++i) {
        // Start at the floor so the seam is out of sight on top.
        float a = -math::Pi / 2 + 2 * math::Pi * i / sides;
        Vec2 dir(std::cos(a), std::sin(a));
        pts.push_back(
            {Vec2(0, cy) + dir * radius, inward ? -dir : dir, static_cast<float>(i) / sides});
    }
    return pts;
}

// A box from `mn` to `mx`; each face its own four vertices, uv over the face in units / tile.
void Box(MeshBuilder& b, const Vec3& mn, const Vec3& mx, float tile, int submesh = 0) {
    const Vec3 c = (mn + mx) * 0.5f, h = (mx - mn) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = s;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint32_t idx[4];
            int k = 0;
            for (float su : {-1.0f, 1.0f})
                for (float sv : {-1.0f, 1.0f}) {
                    Vec3 p = c + n * h;
                    p[u] += su * h[u];
                    p[v] += sv * h[v];
                    idx[k++] = b.Vertex(p, n, Vec2(p[u], p[v]) / tile);
                }
            b.Quad(idx[0], idx[1], idx[3], idx[2], submesh);
        }
}

}  // namespace

MeshPtr Tube(float radius, int sides, bool inner) {
    MeshBuilder b;
    // The outer skin sits a hair outside the inner one so the two never fight.
    ExtrudeProfile(b, Circle(inner ? radius : radius + 0.05f, radius, sides, inner));
    return b.Finish(inner ? "TubeInner" : "TubeOuter");
}

MeshPtr Ring(float tubeRadius, int sides) {
    MeshBuilder b;
    const float r0 = tubeRadius + 0.06f, r1 = tubeRadius + 0.5f, z0 = 0.45f, z1 = 0.55f;
    const uint32_t n = static_cast<uint32_t>(sides) + 1;
    auto circle = [&](float r, float z, bool facesOut, bool alongZ, float zNormal) {
        uint32_t first = static_cast<uint32_t>(b.mesh().vertices.size());
        for (auto& pt : Circle(r, tubeRadius, sides, !facesOut)) {
            Vec3 nrm = alongZ ? Vec3(0, 0, zNormal) : Vec3(pt.n, 0);
            b.Vertex(Vec3(pt.p, z), nrm, Vec2(pt.u, z));
        }
        return first;
    };
    auto band = [&](uint32_t a, uint32_t c) {
        for (uint32_t j = 0; j + 1 < n; ++j) b.Quad(a + j, a + j + 1, c + j + 1, c + j);
    };
    band(circle(r1, z0, true, false, 0), circle(r1, z1, true, false, 0));  // outside
    // No inside band: it would sit under the tube's own skin.
    band(circle(r0, z0, true, true, -1), circle(r1, z0, true, true, -1));  // front
    band(circle(r0, z1, true, true, 1), circle(r1, z1, true, true, 1));    // back
    return b.Finish("Ring", 1.0f);
}

MeshPtr MetalPlatform() {
    MeshBuilder b;
    Box(b, Vec3(-6, -1, -6), Vec3(6, 0, 6), 12);
    return b.Finish("MetalPlatform");
}

MeshPtr TargetPlatform() {
    MeshBuilder b;
    const float radius = 8, depth = 1.5f;
    const int sides = 48, rings = 5;
    // Top: concentric rings alternating between sub-meshes 0 and 1, bullseye in the middle.
    for (int r = 0; r < rings; ++r) {
        float ri = radius * r / rings, ro = radius * (r + 1) / rings;
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * math::Pi * i / sides, a1 = 2 * math::Pi * (i + 1) / sides;
            auto at = [&](float rr, float a) {
                Vec3 p(std::cos(a) * rr, 0, std::sin(a) * rr);
                return b.Vertex(p, math::Up, Vec2(p.x, p.z) / (2 * radius) + 0.5f);
            };
            b.Quad(at(ri, a0), at(ro, a0), at(ro, a1), at(ri, a1), r % 2);
        }
    }
    // Side in two bands; u once round, v down from the top at the same scale, so a tiled
    // pattern keeps its proportions. (A v of 0..1 down each band squeezed a tile's height into
    // a few centimetres: stripes far finer than a pixel, which shimmered.)
    const float circumference = 2 * math::Pi * radius;
    for (int band = 0; band < 2; ++band) {
        float y0 = -depth * band / 2, y1 = -depth * (band + 1) / 2;
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * math::Pi * i / sides, a1 = 2 * math::Pi * (i + 1) / sides;
            auto at = [&](float a, float y, float u) {
                Vec3 d(std::cos(a), 0, std::sin(a));
                return b.Vertex(d * radius + Vec3(0, y, 0), d, Vec2(u, -y / circumference));
            };
            float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
            b.Quad(at(a0, y0, u0), at(a1, y0, u1), at(a1, y1, u1), at(a0, y1, u0), 2 + band);
        }
    }
    return b.Finish("TargetPlatform");
}

MeshPtr Arrow() {
    MeshBuilder b;
    // Footprint: a shaft and a head, pointing along +z.
    const std::vector<Vec2> outline = {{-0.5f, -2}, {0.5f, -2}, {0.5f, 0}, {1.4f, 0},
                                       {0, 2},      {-1.4f, 0}, {-0.5f, 0}};
    const float t = 0.2f;
    auto uvOf = [](Vec2 p) { return (p + Vec2(2)) / 4.0f; };
    for (float y : {t, 0.0f}) {
        Vec3 n = y > 0 ? math::Up : -math::Up;
        std::vector<uint32_t> idx;
        for (Vec2 p : outline) idx.push_back(b.Vertex(Vec3(p.x, y, p.y), n, uvOf(p)));
        b.Quad(idx[0], idx[1], idx[2], idx[6]);  // shaft
        b.Triangle(idx[3], idx[4], idx[5]);      // head
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        Vec2 e = glm::normalize(q - p);
        Vec3 n(e.y, 0, -e.x);  // outward: the outline runs counter-clockwise seen from above
        uint32_t a = b.Vertex(Vec3(p.x, t, p.y), n, uvOf(p)),
                 c = b.Vertex(Vec3(q.x, t, q.y), n, uvOf(q));
        uint32_t d = b.Vertex(Vec3(q.x, 0, q.y), n, uvOf(q)),
                 e2 = b.Vertex(Vec3(p.x, 0, p.y), n, uvOf(p));
        b.Quad(a, c, d, e2);
    }
    return b.Finish("Arrow");
}

}  // namespace engine::samples
