/*
 * Builds flat-shaded car parts out of convex polygons. Each shape method works out corner points
 * and an outward direction and ends in Polygon, which gives every face its own vertices, fixes the
 * winding and files the triangles under a sub-mesh. The uv frame set in the constructor applies to
 * all shapes added, so pieces that share a decal need the same frame. Build copies out what has
 * been collected so far.
 */
#include "scenes/cars/CarMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scenes::cars {

using engine::Quat;

MeshAssembler::MeshAssembler(float halfWidth, float yLow, float yHigh)
    : halfWidth_(halfWidth), yLow_(yLow), yHigh_(yHigh) {}

// Adds one corner with its uv, taken from position alone: with a half width of 0.9, x = 0.45 gives
// u = 0.75. Points outside the frame get uvs outside 0 to 1. The floor of 0.01 keeps a frame
// without height from dividing by zero.
void MeshAssembler::Vertex(const Vec3& p, const Vec3& n) {
    mesh_.vertices.push_back(p);
    mesh_.normals.push_back(n);
    float u = 0.5f + 0.5f * p.x / halfWidth_;
    float v = (p.y - yLow_) / std::max(0.01f, yHigh_ - yLow_);
    mesh_.uv[0].push_back(Vec2(u, v));
}

// Cuts the face into a fan from its first point, which is why it must be convex. Fewer than three
// points add nothing, and sub-meshes up to the requested index are created as needed. The normal
// must not be zero, since it is normalised here.
void MeshAssembler::Polygon(const std::vector<Vec3>& pts, const Vec3& normal, int submesh) {
    if (pts.size() < 3) return;
    while (int(mesh_.submeshes.size()) <= submesh) mesh_.submeshes.emplace_back();
    Vec3 n = glm::normalize(normal);
    uint32_t base = uint32_t(mesh_.vertices.size());
    for (const Vec3& p : pts) Vertex(p, n);
    // Wind so the front face looks along the normal.
    Vec3 face = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
    // The first three points decide the winding for the whole face, so they should not lie on one
    // line.
    bool flip = glm::dot(face, n) < 0;
    auto& tris = mesh_.submeshes[size_t(submesh)];
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        if (flip)
            tris.insert(tris.end(), {base, base + i + 1, base + i});
        else
            tris.insert(tris.end(), {base, base + i, base + i + 1});
    }
}

// Makes two flat sides from the outline and joins them with one quad per edge, the last edge
// wrapping round to the first point. The sides keep a pure sideways normal even where the width
// narrows.
void MeshAssembler::Profile(const std::vector<Vec2>& zy, float halfLow, float halfHigh, float yLow,
                            float yHigh, int submesh) {
    size_t n = zy.size();
    if (n < 3) return;
    auto half = [&](float y) {
        // Linear between the two heights and held beyond them: from 0.9 at y = 0.6 to 0.7 at y =
        // 1.4, y = 1.0 gives 0.8. An empty height range uses halfLow.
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
        // Repeated outline points give an edge without length and so no direction for a normal.
        if (glm::length(normal) < 1e-6f) continue;
        normal = glm::normalize(normal);
        Vec2 mid = (zy[i] + zy[j]) * 0.5f;
        // The outline may run either way round; pointing away from its centre tells outside from
        // inside, which holds because the profile is convex.
        Vec3 out(0, mid.y - centre.y, mid.x - centre.x);
        if (glm::dot(normal, out) < 0) normal = -normal;
        Polygon(quad, normal, submesh);
    }
}

void MeshAssembler::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                         const Vec3& outward, int submesh) {
    // Crossing the diagonals uses all four corners, so a slightly twisted quad gets a middling
    // normal.
    Vec3 n = glm::cross(c - a, d - b);
    float len = glm::length(n);
    if (len < 1e-6f) return;
    n /= len;
    if (glm::dot(n, outward) < 0) n = -n;
    Polygon({a, b, c, d}, n, submesh);
}

void MeshAssembler::Disc(const Vec3& center, const Vec3& normal, float radius, int segments,
                         int submesh) {
    Vec3 n = glm::normalize(normal);
    // The helper axis switches to X for a nearly vertical normal, because Y crossed with it would
    // come close to zero.
    Vec3 u = glm::normalize(glm::cross(std::abs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), n));
    Vec3 v = glm::cross(n, u);
    std::vector<Vec3> pts;
    for (int i = 0; i < segments; ++i) {
        // The half step turns the polygon so that a flat edge, not a corner, faces each axis when
        // there are four segments.
        float a = 2 * float(M_PI) * (float(i) + 0.5f) / float(segments);
        pts.push_back(center + (u * std::cos(a) + v * std::sin(a)) * radius);
    }
    Polygon(pts, n, submesh);
}

void MeshAssembler::Sweep(const std::vector<Station>& st, float halfLow, float halfHigh, float yLow,
                          float yHigh, float bevel, int submesh) {
    if (st.size() < 2) return;
    auto half = [&](float y) {
        float t = yHigh > yLow ? (y - yLow) / (yHigh - yLow) : 0;
        return halfLow + (halfHigh - halfLow) * std::clamp(t, 0.0f, 1.0f);
    };
    // The six corners of a section: bottom left, bottom right, up the right side to the
    // chamfer, across the top, down the left side.
    auto ring = [&](const Station& s) {
        float height = std::max(0.0f, s.top - s.bottom);
        // The limits keep the chamfer from swallowing a thin section: with a bevel of 0.1, a
        // height of 0.2 drops the shoulder by only 0.08.
        float drop = std::min(bevel, height * 0.4f);
        float in = std::min(bevel, half(s.top) * 0.3f);
        float shoulder = s.top - drop;
        std::array<Vec3, 6> r = {
            Vec3(-half(s.bottom), s.bottom, s.z),  Vec3(half(s.bottom), s.bottom, s.z),
            Vec3(half(shoulder), shoulder, s.z),   Vec3(half(s.top) - in, s.top, s.z),
            Vec3(-(half(s.top) - in), s.top, s.z), Vec3(-half(shoulder), shoulder, s.z)};
        return r;
    };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const Station &s0 = st[i], &s1 = st[i + 1];
        auto a = ring(s0), b = ring(s1);
        float dz = s1.z - s0.z;
        // Perpendicular to the slope of the underside. At a step dz is 0, so this points along z:
        // a bottom rising from 0.2 to 0.6 gives a face looking forward.
        Vec3 down(0, -dz, s1.bottom - s0.bottom);
        if (glm::length(down) < 1e-6f) down = Vec3(0, -1, 0);
        Vec3 up(0, dz, -(s1.top - s0.top));
        if (glm::length(up) < 1e-6f) up = Vec3(0, 1, 0);
        up = glm::normalize(up);
        // In the order of the ring's edges: bottom, right side, right chamfer, top, left chamfer,
        // left side. Changing the corner order in the ring means changing this too.
        const Vec3 outward[6] = {down, Vec3(1, 0, 0),       Vec3(1, 0, 0) + up,
                                 up,   -Vec3(1, 0, 0) + up, Vec3(-1, 0, 0)};
        for (int k = 0; k < 6; ++k) {
            int k1 = (k + 1) % 6;
            Quad(a[size_t(k)], a[size_t(k1)], b[size_t(k1)], b[size_t(k)], outward[k], submesh);
        }
    }
    auto cap = [&](const Station& s, float dir) {
        // A section tapered to an edge has no end to close.
        if (s.top - s.bottom < 1e-3f) return;
        auto r = ring(s);
        Polygon(std::vector<Vec3>(r.begin(), r.end()), Vec3(0, 0, dir), submesh);
    };
    cap(st.front(), -1);
    cap(st.back(), 1);
}

void MeshAssembler::Box(const Vec3& c, const Vec3& size, int submesh, const Quat& rot) {
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int s = -1; s <= 1; s += 2) {
            Vec3 n = axes[a] * float(s);
            // The next two axes in turn span the face, and multiplying by h picks the half size
            // along each.
            Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Vec3 fc = n * h;
            Vec3 du = u * h, dv = v * h;
            std::vector<Vec3> pts = {fc - du - dv, fc + du - dv, fc + du + dv, fc - du + dv};
            for (Vec3& p : pts) p = c + rot * p;
            Polygon(pts, rot * n, submesh);
        }
}

// One flat panel per segment, facing the angle halfway between its edges, plus two caps. Below
// three segments Polygon drops the caps.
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

// Four quads per segment: tread, bore and two flanks, so 24 segments make 96 quads. The bore faces
// the axis, hence its negated normal.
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
    // A copy, so the assembler can go on collecting without changing a mesh already handed out.
    auto mesh = std::make_shared<engine::Mesh>(mesh_);
    mesh->name = name;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// A keep of 0.9 moves each corner a tenth of the way to the average of the points. The lift is a
// distance only if the normal has unit length; it keeps the pane from lying in the same plane as
// the panel behind it.
std::vector<Vec3> Inset(const std::vector<Vec3>& pts, float keep, const Vec3& normal, float lift) {
    Vec3 centre(0);
    for (const Vec3& p : pts) centre += p;
    centre /= float(pts.size());
    std::vector<Vec3> out;
    for (const Vec3& p : pts) out.push_back(centre + (p - centre) * keep + normal * lift);
    return out;
}

}  // namespace scenes::cars
