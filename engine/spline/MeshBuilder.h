#pragma once
// Small helper for authoring meshes in code: vertices with normal and uv, and faces that
// orient themselves to their vertices' normals (clockwise front faces, left-handed). The
// second uv set (the course shader's mask layout) starts as a copy of the first.
#include <array>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace engine {

class MeshBuilder {
  public:
    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv = Vec2(0)) {
        mesh_->vertices.push_back(p);
        mesh_->normals.push_back(math::Normalized(n));
        mesh_->uv[0].push_back(uv);
        mesh_->uv[1].push_back(uv);
        return static_cast<uint32_t>(mesh_->vertices.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c, int submesh = 0) {
        auto& v = mesh_->vertices;
        auto& n = mesh_->normals;
        Vec3 want = n[a] + n[b] + n[c];
        if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), want) < 0) std::swap(b, c);
        Sub(submesh).insert(Sub(submesh).end(), {a, b, c});
    }

    // a, b, c, d around the quad's edge, in either direction.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int submesh = 0) {
        Triangle(a, b, c, submesh);
        Triangle(c, d, a, submesh);
    }

    Mesh& mesh() { return *mesh_; }

    // Tangents and bounds; `length` (when > 0) sets the bounds' z range to [0, length] so the
    // sample's length is not just its geometry.
    MeshPtr Finish(const std::string& name, float length = 0) {
        mesh_->name = name;
        mesh_->RecalculateTangents();
        mesh_->RecalculateBounds();
        if (length > 0) {
            Vec3 mn = mesh_->bounds.min(), mx = mesh_->bounds.max();
            mn.z = 0;
            mx.z = length;
            mesh_->bounds = Bounds::FromMinMax(mn, mx);
        }
        return mesh_;
    }

  private:
    std::vector<uint32_t>& Sub(int submesh) {
        if (mesh_->subMeshCount() <= submesh) mesh_->submeshes.resize(submesh + 1);
        return mesh_->submeshes[submesh];
    }
    MeshPtr mesh_ = std::make_shared<Mesh>();
};

// A point of a cross-section: position and normal in x/y, and its u.
struct ProfilePoint {
    Vec2 p;
    Vec2 n;
    float u = 0;
};

// Extrudes a polyline cross-section (smooth across its points; start a new profile for a hard
// edge) along z from 0 to 1 in `rows` rows; v runs along.
inline void ExtrudeProfile(MeshBuilder& b, const std::vector<ProfilePoint>& profile,
                           int submesh = 0, int rows = 3) {
    const uint32_t np = static_cast<uint32_t>(profile.size());
    const uint32_t first = static_cast<uint32_t>(b.mesh().vertices.size());
    for (int r = 0; r < rows; ++r) {
        float z = static_cast<float>(r) / (rows - 1);
        for (auto& pt : profile) b.Vertex(Vec3(pt.p, z), Vec3(pt.n, 0), Vec2(pt.u, z));
    }
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r)
        for (uint32_t j = 0; j + 1 < np; ++j) {
            uint32_t a = first + r * np + j;
            b.Quad(a, a + 1, a + 1 + np, a + np, submesh);
        }
}

}  // namespace engine
