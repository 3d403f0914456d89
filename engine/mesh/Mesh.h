#pragma once
// CPU-side mesh data: positions, normals, tangents, vertex colours, up to four texture
// coordinate sets and sub-meshes of triangle indices. The renderer uploads it when it changes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& p);
    bool Contains(const Vec3& p) const;
    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx);
};

class Mesh {
  public:
    static constexpr int kUvSets = 4;

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;  // w is the handedness
    std::vector<Color> colors;
    std::array<std::vector<Vec2>, kUvSets> uv;     // uv[0] is the main set
    std::vector<std::vector<uint32_t>> submeshes;  // triangle lists
    Bounds bounds;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    void SetTriangles(std::vector<uint32_t> triangles, int submesh = 0);
    const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;
    // All triangles of all sub-meshes, in order.
    std::vector<uint32_t> AllTriangles() const;
    int TriangleCount() const;

    void RecalculateNormals();
    void RecalculateTangents();
    void RecalculateBounds();
    void ClearUv(int set);
    void Clear();

    // Bumped on every change the renderer or a collider must pick up; call MarkChanged()
    // after editing the vectors directly.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

  private:
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
