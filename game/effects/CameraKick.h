#pragma once
// What the effects add to the in-play camera on top of where the chase camera puts it: a short
// shake after a big landing and a wider field of view near the top of the car's speed. Both
// are offsets taken back before the next frame's, so the camera's own state never sees them.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game::effects {

class CameraKick : public engine::Component {
  public:
    float shakeTime = 0.45f;  // seconds a shake takes to die away
    float maxShake = 0.35f;   // metres at full strength
    float maxFovKick = 9;     // degrees added at the top of the range

    // Starts a shake of `strength` 0..1 (a stronger one already running is kept).
    void Shake(float strength);
    // The share 0..1 of the speed kick wanted now; it is eased toward.
    void SetSpeedShare(float share) { speedShare_ = share; }

    float shake() const { return shake_; }
    float fovKick() const { return fovKick_; }
    int shakes() const { return shakes_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void TakeBack();

    float shake_ = 0;
    float speedShare_ = 0;
    float fovKick_ = 0;
    float phase_ = 0;
    int shakes_ = 0;
    engine::Vec3 offset_{0};
    float fovAdded_ = 0;
};

}  // namespace game::effects
