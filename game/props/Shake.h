#pragma once
// Shakes its object around where it stood, by a curve over the shake's duration, then puts it
// back. Setting `start` begins a shake; set again mid-shake it starts over from the same rest
// place, and an object deactivated mid-shake is put back at once. It moves on the fixed step,
// since the car may meet the shaking object.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class Shake : public engine::Component {
  public:
    bool start = false;
    engine::AnimationCurve curve;  // amplitude over normalised time [0, 1]
    float duration = 1;

    void FixedUpdate() override;
    void OnDisable() override;

  private:
    engine::Routine ShakeRoutine();
    bool shaking_ = false;
    engine::Vec3 origin_{0};
    engine::Coroutine routine_;
};

}  // namespace game
