/*
 * Edits mesh data in place and derives normals, tangents and bounds from the vertices and index
 * lists. Derived data is computed only on request, so it goes stale after an edit until its method
 * runs again. Tangents build on normals, but recompute them only when their count differs from the
 * vertices, so after moving vertices call RecalculateNormals first.
 */
#include "engine/mesh/Mesh.h"

#include <algorithm>

namespace engine {

void Bounds::Encapsulate(const Vec3& p) {
    // Grows from the present box, so a default Bounds keeps the origin inside: adding (2, 0, 0)
    // gives center and extents of (1, 0, 0).
    Vec3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    *this = FromMinMax(mn, mx);
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::FromMinMax(const Vec3& mn, const Vec3& mx) {
    return Bounds{(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int submesh) {
    if (submesh < 0) return;
    // Setting submesh 2 on an empty mesh also creates 0 and 1, without triangles.
    if (static_cast<int>(submeshes.size()) <= submesh) submeshes.resize(submesh + 1);
    submeshes[submesh] = std::move(triangles);
    MarkChanged();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<uint32_t> kEmpty;
    if (submesh < 0 || submesh >= subMeshCount()) return kEmpty;
    return submeshes[submesh];
}

std::vector<uint32_t> Mesh::AllTriangles() const {
    std::vector<uint32_t> all;
    for (auto& s : submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::TriangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes) n += s.size();
    return static_cast<int>(n / 3);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (auto& sub : submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Clockwise front faces in a left-handed frame.
            Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product is still unnormalized: its length is twice the triangle's area, so
            // large faces weigh more in a shared vertex's normal.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) n = math::Normalized(n);
    MarkChanged();
}

void Mesh::RecalculateTangents() {
    const auto& uv0 = uv[0];
    tangents.assign(vertices.size(), Vec4(1, 0, 0, 1));
    if (uv0.size() != vertices.size()) return;
    if (normals.size() != vertices.size()) RecalculateNormals();
    std::vector<Vec3> tan(vertices.size(), Vec3(0)), bit(vertices.size(), Vec3(0));
    for (auto& sub : submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            Vec2 d1 = uv0[b] - uv0[a], d2 = uv0[c] - uv0[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // Corners on one line in uv space define no tangent direction, and dividing by det
            // would blow up.
            if (std::abs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
            Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t v : {a, b, c}) {
                tan[v] += t;
                bit[v] += bt;
            }
        }
    for (size_t v = 0; v < vertices.size(); ++v) {
        Vec3 n = normals[v];
        Vec3 t = math::Normalized(tan[v] - n * glm::dot(n, tan[v]));
        // Normalized gives length 1 or 0, so this catches vertices that gathered no usable
        // tangent. The small z keeps the cross product nonzero for a normal pointing straight up.
        if (glm::length(t) < 0.5f) t = math::Normalized(glm::cross(n, Vec3(0, 1, 0.01f)));
        // Mirrored uvs show up here: w is -1 where cross(n, t) opposes the gathered bitangent.
        float w = glm::dot(glm::cross(n, t), bit[v]) < 0 ? -1.0f : 1.0f;
        tangents[v] = Vec4(t, w);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
    } else {
        // Starting from a vertex rather than zero keeps the origin out of a box that lies away
        // from it.
        Vec3 mn = vertices[0], mx = vertices[0];
        for (auto& p : vertices) {
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
        bounds = Bounds::FromMinMax(mn, mx);
    }
    MarkChanged();
}

void Mesh::ClearUv(int set) {
    if (set < 0 || set >= kUvSets) return;
    uv[set].clear();
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    for (auto& u : uv) u.clear();
    submeshes.clear();
    bounds = Bounds{};
    MarkChanged();
}

}  // namespace engine
