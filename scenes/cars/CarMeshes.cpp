#include "scenes/cars/CarMeshes.h"

#include <algorithm>
#include <cmath>

namespace scenes::cars {

using engine::Quat;

MeshAssembler::MeshAssembler(float halfWidth, float yLow, float yHigh)
    : halfWidth_(halfWidth), yLow_(yLow), yHigh_(yHigh) {}

void MeshAssembler::Vertex(const Vec3& p, const Vec3& n) {
    mesh_.vertices.push_back(p);
    mesh_.normals.push_back(n);
    float u = 0.5f + 0.5f * p.x / halfWidth_;
    float v = (p.y - yLow_) / std::max(0.01f, yHigh_ - yLow_);
    mesh_.uv[0].push_back(Vec2(u, v));
}

void MeshAssembler::Polygon(const std::vector<Vec3>& pts, const Vec3& normal, int submesh) {
    if (pts.size() < 3) return;
    while (int(mesh_.submeshes.size()) <= submesh) mesh_.submeshes.emplace_back();
    Vec3 n = glm::normalize(normal);
    uint32_t base = uint32_t(mesh_.vertices.size());
    for (const Vec3& p : pts) Vertex(p, n);
    // Wind so the front face looks along the normal.
    Vec3 face = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
    bool flip = glm::dot(face, n) < 0;
    auto& tris = mesh_.submeshes[size_t(submesh)];
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        if (flip)
            tris.insert(tris.end(), {base, base + i + 1, base + i});
        else
            tris.insert(tris.end(), {base, base + i, base + i + 1});
    }
}

void MeshAssembler::Profile(const std::vector<Vec2>& zy, float halfLow, float halfHigh, float yLow,
                            float yHigh, int submesh) {
    size_t n = zy.size();
    if (n < 3) return;
    auto half = [&](float y) {
        float t = yHigh > yLow ? (y - yLow) / (yHigh - yLow) : 0;
        return halfLow + (halfHigh - halfLow) * std::clamp(t, 0.0f, 1.0f);
    };
    Vec2 centre(0);
    for (const Vec2& p : zy) centre += p;
    centre /= float(n);
    std::vector<Vec3> left, right;
    for (const Vec2& p : zy) {
        left.push_back(Vec3(-half(p.y), p.y, p.x));
        right.push_back(Vec3(half(p.y), p.y, p.x));
    }
    Polygon(left, Vec3(-1, 0, 0), submesh);
    Polygon(right, Vec3(1, 0, 0), submesh);
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        std::vector<Vec3> quad = {left[i], left[j], right[j], right[i]};
        Vec3 normal = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
        if (glm::length(normal) < 1e-6f) continue;
        normal = glm::normalize(normal);
        Vec2 mid = (zy[i] + zy[j]) * 0.5f;
        Vec3 out(0, mid.y - centre.y, mid.x - centre.x);
        if (glm::dot(normal, out) < 0) normal = -normal;
        Polygon(quad, normal, submesh);
    }
}

void MeshAssembler::Box(const Vec3& c, const Vec3& size, int submesh, const Quat& rot) {
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int s = -1; s <= 1; s += 2) {
            Vec3 n = axes[a] * float(s);
            Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Vec3 fc = n * h;
            Vec3 du = u * h, dv = v * h;
            std::vector<Vec3> pts = {fc - du - dv, fc + du - dv, fc + du + dv, fc - du + dv};
            for (Vec3& p : pts) p = c + rot * p;
            Polygon(pts, rot * n, submesh);
        }
}

void MeshAssembler::Cylinder(const Vec3& c, float r, float w, int seg, int submesh) {
    std::vector<Vec3> capL, capR;
    for (int i = 0; i < seg; ++i) {
        float a = 2 * float(M_PI) * i / seg;
        float a2 = 2 * float(M_PI) * (i + 1) / seg;
        Vec3 p(0, std::cos(a) * r, std::sin(a) * r), q(0, std::cos(a2) * r, std::sin(a2) * r);
        capL.push_back(c + p - Vec3(w / 2, 0, 0));
        capR.push_back(c + p + Vec3(w / 2, 0, 0));
        Vec3 mid = glm::normalize(Vec3(0, std::cos((a + a2) / 2), std::sin((a + a2) / 2)));
        Polygon({c + p - Vec3(w / 2, 0, 0), c + q - Vec3(w / 2, 0, 0), c + q + Vec3(w / 2, 0, 0),
                 c + p + Vec3(w / 2, 0, 0)},
                mid, submesh);
    }
    Polygon(capL, Vec3(-1, 0, 0), submesh);
    Polygon(capR, Vec3(1, 0, 0), submesh);
}

void MeshAssembler::Ring(const Vec3& c, float outer, float inner, float w, int seg, int submesh) {
    Vec3 hx(w / 2, 0, 0);
    for (int i = 0; i < seg; ++i) {
        float a = 2 * float(M_PI) * i / seg, a2 = 2 * float(M_PI) * (i + 1) / seg;
        Vec3 d(0, std::cos(a), std::sin(a)), e(0, std::cos(a2), std::sin(a2));
        Vec3 mid = glm::normalize(d + e);
        Polygon({c + d * outer - hx, c + e * outer - hx, c + e * outer + hx, c + d * outer + hx},
                mid, submesh);
        Polygon({c + d * inner - hx, c + e * inner - hx, c + e * inner + hx, c + d * inner + hx},
                -mid, submesh);
        for (int s = -1; s <= 1; s += 2)
            Polygon({c + d * inner + hx * float(s), c + e * inner + hx * float(s),
                     c + e * outer + hx * float(s), c + d * outer + hx * float(s)},
                    Vec3(float(s), 0, 0), submesh);
    }
}

engine::MeshPtr MeshAssembler::Build(const char* name) {
    auto mesh = std::make_shared<engine::Mesh>(mesh_);
    mesh->name = name;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

std::vector<Vec3> Inset(const std::vector<Vec3>& pts, float keep, const Vec3& normal, float lift) {
    Vec3 centre(0);
    for (const Vec3& p : pts) centre += p;
    centre /= float(pts.size());
    std::vector<Vec3> out;
    for (const Vec3& p : pts) out.push_back(centre + (p - centre) * keep + normal * lift);
    return out;
}

}  // namespace scenes::cars
