#pragma once
// The mesh an object shows, and how it is drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter : public Component {
  public:
    MeshPtr mesh;  // shared between filters unless a generator owns it
};

class Renderer : public Component {
  public:
    std::vector<MaterialPtr> materials;  // one per sub-mesh slot
    bool castShadows = true;
    bool rendererEnabled = true;

    MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(MaterialPtr m);

    // Per-slot overrides; slot -1 applies to every slot that has no block of its own.
    bool HasPropertyBlock(int slot = -1) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, int slot = -1) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot = -1);
    // The values a slot draws with: material, then the all-slots block, then the slot's block.
    PropertySet ResolvedProperties(int slot) const;

  private:
    MaterialPropertyBlock allSlots_;
    bool hasAllSlots_ = false;
    std::vector<std::optional<MaterialPropertyBlock>> perSlot_;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
