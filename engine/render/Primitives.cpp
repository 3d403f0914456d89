/*
 * Builds the basic shapes from three generators: a flat grid, a surface of revolution and a disc
 * cap. Each appends vertices to the mesh and indices to a Builder, and Finish then installs the
 * indices and updates the derived data. PrimitiveMesh keeps one mesh per type, which
 * CreatePrimitive shares among its objects, while CreatePrimitiveMesh makes a new one on each
 * call.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

using math::Pi;

// Vertices go straight into the mesh, but indices collect here until Finish. Indices count from
// the start of the mesh, so a generator must offset its own by the vertex count it found.
struct Builder {
    Mesh& m;
    std::vector<uint32_t> tris;
    // Grows positions, normals and uvs together, so the returned index is valid in all three.
    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv[0].push_back(uv);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    // Clockwise seen from the front, as a left-handed engine draws front faces.
    void Tri(uint32_t a, uint32_t b, uint32_t c) { tris.insert(tris.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d clockwise
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// Call once, after the last generator: the index list is moved out of the builder.
void Finish(Mesh& m, Builder& b) {
    m.SetTriangles(std::move(b.tris));
    m.RecalculateTangents();
    m.RecalculateBounds();
    m.MarkChanged();
}

// A grid facing `normal`, spanning `u` and `v` (half extents), centred at `c`.
void Face(Builder& b, const Vec3& c, const Vec3& u, const Vec3& v, const Vec3& n, int div = 1) {
    // Every face gets its own vertices, even along shared edges, so that each keeps a flat normal
    // and a full 0 to 1 uv range.
    uint32_t base = static_cast<uint32_t>(b.m.vertices.size());
    for (int j = 0; j <= div; ++j)
        for (int i = 0; i <= div; ++i) {
            // The fractions serve as uvs and are remapped to -1 to 1 for position: with `div` 10,
            // i = 5 gives s = 0.5, the centre.
            float s = float(i) / div, t = float(j) / div;
            b.Vertex(c + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
        }
    for (int j = 0; j < div; ++j)
        for (int i = 0; i < div; ++i) {
            // A row holds div + 1 vertices, so adding div + 1 moves one row up. With `div` 1 the
            // quad is 0, 2, 3, 1.
            uint32_t a = base + j * (div + 1) + i;
            // (a) bottom-left, up the v axis, across u: clockwise when u x v points away.
            b.Quad(a, a + div + 1, a + div + 2, a + 1);
        }
}

MeshPtr Cube() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    // Half extents, giving a cube one unit wide centred on the origin.
    const float h = 0.5f;
    // For each face: u right, v up as seen from outside, so u x v (left-handed) is the normal.
    Face(b, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    Face(b, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Face(b, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Face(b, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    Face(b, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Face(b, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    Finish(*m, b);
    return m;
}

// A surface of revolution around Y from a profile of (radius, y, normal) rings.
struct Ring {
    // The radius may shrink to nothing, as at a sphere's poles, where the ring's vertices meet in
    // one point.
    float radius, y;
    Vec2 normal;  // (radial, y)
    float v;
};
// Rings must be listed from bottom to top; the reverse order would flip the winding and turn the
// surface inside out.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    uint32_t base = static_cast<uint32_t>(b.m.vertices.size());
    for (const Ring& r : rings)
        for (int i = 0; i <= segments; ++i) {
            // The last column repeats the first position with u = 1 instead of 0. Without it the
            // closing quads would squeeze the whole texture backwards into one segment. 24
            // segments therefore take 25 vertices per ring.
            float a = 2 * Pi * i / segments;
            Vec3 radial(std::sin(a), 0, -std::cos(a));
            b.Vertex(radial * r.radius + Vec3(0, r.y, 0),
                     math::Normalized(radial * r.normal.x + Vec3(0, r.normal.y, 0)),
                     {float(i) / segments, r.v});
        }
    int stride = segments + 1;
    // Stopping one ring early pairs each ring with the next, and an empty profile adds nothing.
    for (size_t j = 0; j + 1 < rings.size(); ++j)
        for (int i = 0; i < segments; ++i) {
            uint32_t a = base + uint32_t(j * stride + i);
            b.Quad(a, a + stride, a + stride + 1, a + 1);
        }
}

// The cap has its own rim vertices with a vertical normal, which keeps the edge to the side wall
// sharp. Its uvs map the disc to the circle that fits inside the texture.
void Cap(Builder& b, float y, float radius, bool top, int segments) {
    Vec3 n(0, top ? 1 : -1, 0);
    uint32_t c = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Pi * i / segments;
        float s = std::sin(a), k = -std::cos(a);
        b.Vertex({s * radius, y, k * radius}, n, {0.5f + s * 0.5f, 0.5f + k * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        // Rising angles run counterclockwise seen from above and clockwise from below, so the top
        // swaps the last two corners to face outward.
        if (top)
            b.Tri(c, first + i + 1, first + i);
        else
            b.Tri(c, first + i, first + i + 1);
    }
}

MeshPtr Sphere() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    std::vector<Ring> rings;
    const int stacks = 16;
    for (int j = 0; j <= stacks; ++j) {
        // Sweeps from the south pole to the north in 17 rings; j = 8 gives angle 0, the equator,
        // at the full radius of 0.5.
        float phi = -Pi / 2 + Pi * j / stacks;
        rings.push_back({0.5f * std::cos(phi),
                         0.5f * std::sin(phi),
                         {std::cos(phi), std::sin(phi)},
                         float(j) / stacks});
    }
    Revolve(b, rings, 24);
    Finish(*m, b);
    return m;
}

MeshPtr Cylinder() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    // Two rings make the wall, with horizontal normals, from y = -1 to 1: two units tall and one
    // across.
    Revolve(b, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, 24);
    Cap(b, 1, 0.5f, true, 24);
    Cap(b, -1, 0.5f, false, 24);
    Finish(*m, b);
    return m;
}

MeshPtr Capsule() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    std::vector<Ring> rings;
    const int half = 8;
    // Centred at y = -0.5, so it runs from y = -1 up to -0.5, where v reaches 0.25.
    for (int j = 0; j <= half; ++j) {  // bottom hemisphere
        float phi = -Pi / 2 + (Pi / 2) * j / half;
        float y = -0.5f + 0.5f * std::sin(phi);
        rings.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    // Starts at y = 0.5 with v = 0.75. Both equators are kept as rings, so the quads Revolve puts
    // between them form the straight wall.
    for (int j = 0; j <= half; ++j) {  // top hemisphere
        float phi = (Pi / 2) * j / half;
        float y = 0.5f + 0.5f * std::sin(phi);
        rings.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    Revolve(b, rings, 24);
    Finish(*m, b);
    return m;
}

MeshPtr Plane() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    // Ten units on a side, split into 100 quads over 121 vertices.
    Face(b, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10);
    Finish(*m, b);
    return m;
}

MeshPtr QuadMesh() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m, {}};
    // One unit square, visible from the -Z side only as far as its winding goes.
    Face(b, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    Finish(*m, b);
    return m;
}

}  // namespace

// The result is not cached, so a caller can edit it without changing other objects.
MeshPtr CreatePrimitiveMesh(PrimitiveType type) {
    MeshPtr m;
    switch (type) {
        case PrimitiveType::Cube:
            m = Cube();
            break;
        case PrimitiveType::Sphere:
            m = Sphere();
            break;
        case PrimitiveType::Cylinder:
            m = Cylinder();
            break;
        case PrimitiveType::Capsule:
            m = Capsule();
            break;
        case PrimitiveType::Plane:
            m = Plane();
            break;
        case PrimitiveType::Quad:
            m = QuadMesh();
            break;
    }
    m->name = PrimitiveName(type);
    return m;
}

// Built on first request and then shared: editing this mesh changes every object that uses it. The
// cache has one place per enum value, so a new type needs a larger array.
const MeshPtr& PrimitiveMesh(PrimitiveType type) {
    static std::array<MeshPtr, 6> cache;
    MeshPtr& m = cache[static_cast<int>(type)];
    if (!m) m = CreatePrimitiveMesh(type);
    return m;
}

const char* PrimitiveName(PrimitiveType type) {
    static const char* names[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};
    return names[static_cast<int>(type)];
}

// One instance, made on the first call, so a change to it shows on everything drawn with the
// default.
MaterialPtr DefaultMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("Standard");
        mat->name = "Default-Material";
        mat->SetColor("_Color", Color::White());
        return mat;
    }();
    return m;
}

GameObject* CreatePrimitive(PrimitiveType type, Transform* parent, MaterialPtr material) {
    GameObject* go = GameObject::Create(PrimitiveName(type), parent);
    go->AddComponent<MeshFilter>()->mesh = PrimitiveMesh(type);
    // A null material selects the shared default.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material ? material : DefaultMaterial());
    return go;
}

}  // namespace engine
