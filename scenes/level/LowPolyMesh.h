#pragma once
// Flat-shaded meshes in code for the world's scenery: every triangle has its own three
// vertices, its face normal and one colour, which gives the faceted low-poly look for free
// under vertex lighting. Triangles face `outward` (clockwise front faces, left-handed).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace scenes::level {

class LowPolyMesh {
  public:
    void Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                  const engine::Color& color, const engine::Vec3& outward) {
        engine::Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-6f) return;
        n /= len;
        bool flip = glm::dot(n, outward) < 0;
        if (flip) n = -n;
        auto& m = *mesh_;
        uint32_t base = uint32_t(m.vertices.size());
        for (const engine::Vec3* p : {&a, flip ? &c : &b, flip ? &b : &c}) {
            m.vertices.push_back(*p);
            m.normals.push_back(n);
            m.colors.push_back(color);
        }
        tris_.insert(tris_.end(), {base, base + 1, base + 2});
    }
    // a b c d round the quad's edge.
    void Quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
              const engine::Vec3& d, const engine::Color& color, const engine::Vec3& outward) {
        Triangle(a, b, c, color, outward);
        Triangle(a, c, d, color, outward);
    }
    // A box of half extents `h` on the axes `x`, `y`, `z` round `centre`.
    void Box(const engine::Vec3& centre, const engine::Vec3& x, const engine::Vec3& y,
             const engine::Vec3& z, const engine::Color& color) {
        for (int axis = 0; axis < 3; ++axis)
            for (float s : {-1.0f, 1.0f}) {
                engine::Vec3 n = (axis == 0 ? x : axis == 1 ? y : z) * s;
                engine::Vec3 u = axis == 0 ? y : x, v = axis == 2 ? y : z;
                engine::Vec3 c = centre + n;
                Quad(c - u - v, c + u - v, c + u + v, c - u + v, color, n);
            }
    }
    // A prism of `sides` round the vertical line at `base`, from y0 to y1, radius r0 at the
    // bottom and r1 at the top; `cap` closes its top.
    void Prism(const engine::Vec3& base, float y0, float y1, float r0, float r1, int sides,
               const engine::Color& color, bool cap = true, float turn = 0) {
        for (int i = 0; i < sides; ++i) {
            float a0 = turn + 6.2831853f * float(i) / float(sides);
            float a1 = turn + 6.2831853f * float(i + 1) / float(sides);
            engine::Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
            engine::Vec3 p0 = base + d0 * r0 + engine::Vec3(0, y0, 0);
            engine::Vec3 p1 = base + d1 * r0 + engine::Vec3(0, y0, 0);
            engine::Vec3 q0 = base + d0 * r1 + engine::Vec3(0, y1, 0);
            engine::Vec3 q1 = base + d1 * r1 + engine::Vec3(0, y1, 0);
            Quad(p0, p1, q1, q0, color, d0 + d1);
            if (cap) Triangle(q0, q1, base + engine::Vec3(0, y1, 0), color, engine::Vec3(0, 1, 0));
        }
    }
    bool empty() const { return tris_.empty(); }
    int triangles() const { return int(tris_.size() / 3); }

    engine::MeshPtr Finish(const std::string& name) {
        mesh_->name = name;
        mesh_->SetTriangles(std::move(tris_));
        mesh_->RecalculateBounds();
        mesh_->MarkChanged();
        engine::MeshPtr out = std::move(mesh_);
        mesh_ = std::make_shared<engine::Mesh>();
        tris_.clear();
        return out;
    }

  private:
    engine::MeshPtr mesh_ = std::make_shared<engine::Mesh>();
    std::vector<uint32_t> tris_;
};

}  // namespace scenes::level
