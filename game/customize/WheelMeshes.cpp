/*
 * Generates rings and boxes around the X axis as triangles. Tube and Box compute corners, store
 * them through Vertex and join them with Tri or Quad; vertices go straight into the mesh while
 * indices gather in the builder. Finish has to come last, as it hands those indices over.
 * Mirroring happens inside the builder, so shape code is written for one side only.
 */
#include "game/customize/WheelMeshes.h"

#include <cmath>

namespace game::wheelmesh {

using engine::Vec2;
using engine::Vec3;

// Position and normal are flipped together, so lighting stays right on the mirrored copy. The
// returned index is what Tri and Quad expect.
uint32_t Builder::Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    p.x *= mirror;
    n.x *= mirror;
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv[0].push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Stored vertices are already mirrored, so the unmirrored facing must be flipped before the two
// are compared.
void Builder::Tri(uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
    facing.x *= mirror;
    const Vec3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
    // Front faces are clockwise seen from the front: their cross product points at the viewer.
    if (glm::dot(glm::cross(pb - pa, pc - pa), facing) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
}

// The corners must follow the outline, in either direction, because the quad is split along a to
// c. Each half then corrects its own winding.
void Builder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing) {
    Tri(a, b, c, facing);
    Tri(a, c, d, facing);
}

// Triangles go in first because the tangents are worked out from them. The index list is moved
// out, so a builder serves for one mesh.
void Builder::Finish() {
    m.SetTriangles(std::move(tris));
    m.RecalculateTangents();
    m.RecalculateBounds();
    m.MarkChanged();
}

namespace {
// Angle 0 points along +Y and turns toward +Z, the same way Box turns, so equal angles line up.
Vec3 Radial(float a) {
    return Vec3(0, std::cos(a), std::sin(a));
}

// The cylinder wall of radius r; outward or inward facing.
void Wall(Builder& b, float r, float x0, float x1, int segments, bool outward) {
    // Segments don't share vertices, but neighbours use the same radial normal at their common
    // edge, so the wall still shades as round. Separate vertices also let the last segment end at
    // u = 1 where the first starts at 0.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * engine::math::Pi * i / segments;
        const float a1 = 2 * engine::math::Pi * (i + 1) / segments;
        const Vec3 mid = Radial((a0 + a1) * 0.5f) * (outward ? 1.0f : -1.0f);
        const Vec3 n0 = Radial(a0) * (outward ? 1.0f : -1.0f);
        const Vec3 n1 = Radial(a1) * (outward ? 1.0f : -1.0f);
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        uint32_t p = b.Vertex(Vec3(x0, 0, 0) + Radial(a0) * r, n0, {u0, 0});
        uint32_t q = b.Vertex(Vec3(x1, 0, 0) + Radial(a0) * r, n0, {u0, 1});
        uint32_t s = b.Vertex(Vec3(x1, 0, 0) + Radial(a1) * r, n1, {u1, 1});
        uint32_t t = b.Vertex(Vec3(x0, 0, 0) + Radial(a1) * r, n1, {u1, 0});
        b.Quad(p, q, s, t, mid);
    }
}

// A flat annulus at x facing +X or -X.
void Face(Builder& b, float rIn, float rOut, float x, int segments, float facing) {
    const Vec3 n(facing, 0, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * engine::math::Pi * i / segments;
        const float a1 = 2 * engine::math::Pi * (i + 1) / segments;
        const Vec3 c(x, 0, 0);
        // Maps the disc flat onto the texture: the axle lands at 0.5 and the outer edge at 0 or 1.
        auto uv = [&](Vec3 p) { return Vec2(0.5f + p.y / (2 * rOut), 0.5f + p.z / (2 * rOut)); };
        Vec3 o0 = c + Radial(a0) * rOut, o1 = c + Radial(a1) * rOut;
        if (rIn <= 0) {
            b.Tri(b.Vertex(c, n, {0.5f, 0.5f}), b.Vertex(o0, n, uv(o0 - c)),
                  b.Vertex(o1, n, uv(o1 - c)), n);
            continue;
        }
        Vec3 i0 = c + Radial(a0) * rIn, i1 = c + Radial(a1) * rIn;
        b.Quad(b.Vertex(i0, n, uv(i0 - c)), b.Vertex(o0, n, uv(o0 - c)),
               b.Vertex(o1, n, uv(o1 - c)), b.Vertex(i1, n, uv(i1 - c)), n);
    }
}
}  // namespace

void Tube(Builder& b, float rIn, float rOut, float x0, float x1, int segments) {
    Wall(b, rOut, x0, x1, segments, true);
    if (rIn > 0) Wall(b, rIn, x0, x1, segments, false);
    // Sorting the ends lets callers pass x0 and x1 in either order and still get both caps facing
    // outward.
    Face(b, rIn, rOut, std::min(x0, x1), segments, -1);
    Face(b, rIn, rOut, std::max(x0, x1), segments, 1);
}

// The turn is about the box's own centre, so it doesn't carry the box round the axle; callers
// place the centre themselves.
void Box(Builder& b, Vec3 center, Vec3 half, float degrees) {
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
    const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    // Each of the six sides gets its own four vertices, 24 in all, so normals aren't blended and
    // the edges stay sharp.
    for (int k = 0; k < 3; ++k)
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[k] * sign;
            const Vec3 u = axes[(k + 1) % 3] * half[(k + 1) % 3];
            const Vec3 v = axes[(k + 2) % 3] * half[(k + 2) % 3];
            const Vec3 c = n * half[k];
            const Vec3 nw = turn * n;
            auto at = [&](Vec3 p) { return center + turn * p; };
            b.Quad(b.Vertex(at(c - u - v), nw, {0, 0}), b.Vertex(at(c - u + v), nw, {0, 1}),
                   b.Vertex(at(c + u + v), nw, {1, 1}), b.Vertex(at(c + u - v), nw, {1, 0}), nw);
        }
}

}  // namespace game::wheelmesh
