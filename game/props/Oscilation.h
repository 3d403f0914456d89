#pragma once
// Makes a target bob vertically around the height of this object (the anchor), as a mass on
// an energy-conserving spring; moving the anchor sets it swinging.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Oscilation : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    float k = 300;  // stiffness
    float m = 1;    // mass
    float drag = 1;

    // The longest slice the swing is advanced by; a fixed step is taken in several.
    static constexpr float kMaxStep = 1.0f / 60;

    void SetTarget(engine::Transform* tg);
    void FixedUpdate() override;
    void Step(float dt);

    float energy() const { return energy_; }

  private:
    float energy_ = 0;
    float direction_ = 1;
    float lastAnchor_ = 0;
    bool idle_ = false;
};

}  // namespace game
