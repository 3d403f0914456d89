/*
 * Reworks a generated wall mesh in place and derives two end caps from it. ModifyMesh first lowers
 * the bottom vertices, then computes u from the resulting heights, and last copies four corners
 * for each cap, so the later steps rely on the first. The cap meshes are kept between runs.
 */
#include "game/course/TrackAsphaltWallMeshModifier.h"

#include "engine/physics/Collider.h"
#include "engine/spline/MeshGenerator.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Handles one pair for each even index, so a 36-vertex segment has 18 vertices moved and 18 read.
// No vertex is in both groups, which makes the order of moves irrelevant, and since y is set
// rather than shifted, a second run changes nothing. For example, 0 takes x and z from 3, 5 from
// 4, and 21 from 18.
void TrackAsphaltWallMeshModifier::DropWallVertices(std::vector<Vec3>& v) const {
    const int count = static_cast<int>(v.size());
    // Moved vertex <- the vertex whose x and z it takes, by position within the segment.
    for (int i = 0; i < count; i += 2) {
        int r = i % sampleMeshVertexCount;
        int moved, from;
        if (r == 0)
            moved = i, from = i + 3;
        else if (r == 2)
            moved = i - 1, from = i;
        else if (r >= 4 && r <= 14)
            moved = i + 1, from = i;
        else if (r == 16)
            moved = i, from = i + 1;
        else if (r == 18)
            moved = i + 3, from = i;
        else if (r == 20)
            moved = i, from = i - 1;
        else if (r >= 22 && r <= 32)
            moved = i, from = i + 1;
        else
            moved = i + 1, from = i;
        if (moved < 0 || moved >= count || from < 0 || from >= count) continue;
        v[moved] = Vec3(v[from].x, height, v[from].z);
    }
}

void TrackAsphaltWallMeshModifier::ModifyMesh(engine::MeshGenerator& meshGenerator) {
    const engine::MeshPtr& mesh = meshGenerator.mesh();
    if (!mesh || sampleMeshVertexCount <= 0) return;
    std::vector<Vec3>& vertices = mesh->vertices;
    if (modifyWallMeshVertex) DropWallVertices(vertices);

    auto& uv = mesh->uv[0];
    // A vertex at the base height gets u 0; with height -160 and scale 0.01, one at y 0 gets 0.01
    // * 160 = 1.6.
    for (size_t k = 0; k < uv.size() && k < vertices.size(); ++k)
        uv[k].x = normalHeightMapScale * (vertices[k].y - height);
    mesh->MarkChanged();

    // The caps need a whole first and last segment of the 36-vertex layout.
    const int last = static_cast<int>(vertices.size());
    if (last < 36) return;
    // Corners run top, bottom, bottom, top: 35 and 16 were lowered, 34 and 17 were not. In the
    // last segment the same holds for positions 2, 1, 20 and 19.
    BuildCap(fillFirstMesh, vertices, {34, 35, 16, 17}, fillFirstMeshFilter.Get());
    BuildCap(fillLastMesh, vertices, {last - 34, last - 35, last - 16, last - 17},
             fillLastMeshFilter.Get());
}

void TrackAsphaltWallMeshModifier::BuildCap(engine::MeshPtr& cap, const std::vector<Vec3>& v,
                                            const int (&corners)[4],
                                            engine::MeshFilter* filter) const {
    if (!cap) {
        cap = std::make_shared<engine::Mesh>();
        cap->name = "WallCap";
    } else {
        cap->Clear();
    }
    static constexpr float kU[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const Vec3& p = v[corners[k]];
        cap->vertices.push_back(p);
        cap->uv[0].push_back(Vec2(kU[k], p.y - height));
    }
    cap->SetTriangles({0, 1, 2, 2, 3, 0});
    cap->RecalculateNormals();
    cap->RecalculateTangents();
    cap->RecalculateBounds();
    if (!filter) return;
    filter->mesh = cap;
    // Each cap collides as itself (never with the other end's cap).
    if (auto* collider = filter->GetComponent<engine::MeshCollider>()) collider->SetMesh(cap);
}

}  // namespace game
