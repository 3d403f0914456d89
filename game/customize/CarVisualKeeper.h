#pragma once
// What a car model shows: body colliders, renderers and the four wheel mounts. Each mount holds
// the rim model as child 0 (its own child 0 is the brake disc) and the tyre model as child 1;
// mounts 0 and 1 are the front wheels.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
struct PhysicsMaterial;
using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial>;
}  // namespace engine

namespace game {

class CarVisualKeeper : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Collider>> meshColliders;
    engine::Ref<engine::MeshRenderer> shadowRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> mainRenderers;
    std::vector<engine::Ref<engine::GameObject>> wheelPositions;

    // Null for any part the mount does not have.
    void GetWheelRenderer(int idx, engine::MeshRenderer*& rimRenderer,
                          engine::MeshRenderer*& tireRenderer,
                          engine::MeshRenderer*& discRenderer) const;
    void SetColliderMaterial(const engine::PhysicsMaterialPtr& material);
};

// Data about one wheel model.
class WheelVisual : public engine::Component {
  public:
    float radius = 0.35f;
    float width = 0.25f;
    engine::Ref<engine::MeshRenderer> shadow, brake, wheel;
};

}  // namespace game
