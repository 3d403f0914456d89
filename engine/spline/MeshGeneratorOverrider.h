#pragma once
// A post-processing step a mesh generator runs on its freshly written mesh, every rebuild.
#include "engine/core/Component.h"

namespace engine {

class MeshGenerator;

class MeshGeneratorOverrider : public Component {
  public:
    // `meshGenerator` has just written its mesh; read and change `meshGenerator.mesh()`.
    virtual void ModifyMesh(MeshGenerator& meshGenerator) = 0;
};

}  // namespace engine
