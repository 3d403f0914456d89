#pragma once
// The showroom camera: one-finger swipes spin the view around the car with momentum and tilt
// it within an elastic pitch limit. The menu moves it between its home and garage poses with
// short tweens of the pivot offset and the angles. Rig (this object, turned to (pitch, yaw, 0))
// -> pivot (local position = camera offset) -> camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}

namespace game {

class GarageCameraController : public engine::Component {
  public:
    engine::Ref<engine::Transform> cameraPivotTransform;
    engine::Ref<engine::Transform> cameraTransform;
    float minPitch = 20;
    float maxPitch = 70;
    engine::Ref<engine::Transform> cachedTransform;
    bool firstTouchValid = true;
    engine::Vec2 previousTouchPoint{0};
    engine::Vec2 pitchRawRotation{0};  // x pitch, y yaw
    float screenWidthInv = 0;
    float screenHeightInv = 0;
    float currentYawSpeed = 0;
    float targetYawSpeed = 0;
    float previousPitch = 0;
    float currentPitchSpeed = 0;
    float currentYawSpeedChangeRatio = 3;
    bool isDragging = false;
    engine::Vec2 touchBeginPosition{0};
    float touchBeginPitch = 0;
    engine::Tween pitchYawTween;
    engine::Tween cameraLocalPosTween;
    engine::Tween cameraWorldPosTween;
    bool touchEnabled = true;

    engine::Vec3 GetCameraLocalPos() const;
    engine::Vec2 GetCameraPitchYawRotation() const { return pitchRawRotation; }
    engine::Tween SetRotation(float pitch, float yaw, float tweenDuration);
    engine::Tween SetCameraLocalPosition(const engine::Vec3& targetPosition, float tweenDuration);
    engine::Tween SetTransform(const engine::Vec3& localPosition, float pitch, float yaw,
                               float tweenDuration);
    engine::Tween SetTransform(const engine::Vec3& worldPosition, const engine::Vec3& localPosition,
                               float pitch, float yaw, float tweenDuration);
    void SetPosition(float x, float y, float z, float tweenDuration);
    void ToCaptureCarFrameTransform();
    static float ClampAngle(float angle);
    bool IsMouseOverUI() const;

    void Awake() override;
    void LateUpdate() override;

  private:
    void ReadTouch(float dt);
    void ApplyRotation();
    // The short-way differences from the current angles to (pitch, yaw); re-expresses the
    // current angles next to the targets.
    engine::Vec2 ShortWay(float pitch, float yaw);
};

}  // namespace game
