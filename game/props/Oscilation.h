#pragma once
// Makes a target bob vertically around the height of this object (the anchor), as a mass on
// an energy-conserving spring; moving the anchor sets it swinging. Stepped on the fixed step: the
// target can be a body the car meets, and the spring stays stable at any frame rate.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Oscilation : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    float k = 300;  // stiffness
    float m = 1;    // mass
    float drag = 1;

    void SetTarget(engine::Transform* tg);
    void FixedUpdate() override;

    float energy() const { return energy_; }

  private:
    float energy_ = 0;
    float direction_ = 1;
    float lastAnchor_ = 0;
    bool idle_ = false;
};

}  // namespace game
