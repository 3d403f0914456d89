#pragma once
// Shapes the walls of an asphalt road: drops each wall's bottom vertices to the course's base
// height under their top vertex, writes a height ramp into u, and builds the two caps that
// close the road's ends below its surface. The vertex pairs are those of the 36-vertex
// asphalt wall sample (engine/spline/SampleMeshes.h). A cap object with a MeshCollider
// collides with its own cap.
#include "engine/render/MeshRenderer.h"
#include "engine/spline/MeshGeneratorOverrider.h"

namespace game {

class TrackAsphaltWallMeshModifier : public engine::MeshGeneratorOverrider {
  public:
    bool modifyWallMeshVertex = true;
    float height = -160;
    float normalHeightMapScale = 0.01f;
    engine::Ref<engine::MeshFilter> fillFirstMeshFilter;
    engine::Ref<engine::MeshFilter> fillLastMeshFilter;
    engine::MeshPtr fillFirstMesh;
    engine::MeshPtr fillLastMesh;
    int sampleMeshVertexCount = 36;

    void ModifyMesh(engine::MeshGenerator& meshGenerator) override;

  private:
    void DropWallVertices(std::vector<engine::Vec3>& vertices) const;
    // The cap over four output vertices; created on first use, rebuilt in place after.
    void BuildCap(engine::MeshPtr& cap, const std::vector<engine::Vec3>& vertices,
                  const int (&corners)[4], engine::MeshFilter* filter) const;
};

}  // namespace game
