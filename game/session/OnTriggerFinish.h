#pragma once
// A finish trigger: the car that enters it becomes very heavy and grips hard, so that it stays
// where it lands.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace game {

class OnTriggerFinish : public engine::Component {
  public:
    static constexpr float kFinishMass = 100000;
    engine::PhysicsMaterialPtr matMaxFriction;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
