#pragma once
// The in-play camera rig. The rig sits on the car and turns toward the direction of travel;
// its pivot child sits behind and above at (side, height, -distance) looking back at the rig;
// the main camera is the pivot's first child. Speed and slope tilt the view, a finger dragged
// on free screen looks around, and CameraCollision keeps the pivot out of scenery.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CarController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class CameraCollision;

struct FloatRange {
    float min = 0;
    float max = 0;
};

class ChaseCameraController : public engine::Component {
  public:
    engine::Ref<engine::Transform> cameraPivotTransform;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<CameraCollision> cameraCollision;
    bool collisionEnabled = true;
    float rotationDamping = 3;
    float distance = 6;
    float side = 0;
    float height = 3;
    // The player's chosen height when above 0: it replaces the mode's height at creation.
    float playerHeight = 0;
    FloatRange onAirClampPitch{-20, 40};
    engine::Ref<engine::Rigidbody> target;
    bool applyGroundedNormal = false;
    engine::Vec3 currentForward{0, 0, 1};
    engine::Vec3 targetForward{0, 0, 1};
    float addedLookPitch = 0;
    float addedLookYaw = 0;
    float speedLookPitch = 0;
    float targetSpeedLookPitch = 0;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Tween blendTween;
    engine::Vec3 groundedNormal{0, 1, 0};
    engine::Tween tweenMaxLookPitch;
    std::map<int, engine::Vec2> previousTouchPoints;
    float maxTargetSpeedLookPitch = 15;
    // The sea's height: a car below it has dropped into the water, and the rig stays where it
    // went in, so the view holds on the splash (until the car is back above it).
    float holdBelow = -1e9f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetTarget(engine::CarController& carController);
    void SetDistance(float d);
    void SetSide(float d);
    void SetHeight(float d);
    void SetCameraPosition(float s, float h, float d);
    void ResetRotation();
    void ResetState();
    void ResetState(float distance, float side, float height);
    void Blend(const engine::Vec3& forward);
    void Blend(float duration);
    void TweenPitch(float target);
    void SetMaxTargetLookPitch(float value);
    void ApplyGroundedNormal(bool flag);
    bool IsGroundedNormalApplied() const { return applyGroundedNormal; }

    // The look rotation that aims a pivot at (s, h, -d) at the rig's origin.
    static engine::Quat PivotLookRotation(float s, float h, float d);

  private:
    void TouchOrbit(float dt);
    void PlaceOnce();
    bool placed_ = false;  // the first placement waits for a target
};

}  // namespace game
