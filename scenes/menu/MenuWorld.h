#pragma once
// The menu's 3D stage: the home road with the car that drives along it, the garage turntable
// with the preview car, the home camera and the camera that moves between home and garage.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/menu/MenuCamera.h"

namespace engine {
class Transform;
}

namespace game {
class MainMenuManager;
}

namespace scenes::menu {

// Stands in for the garage's orbit camera until the garage brings its own: the component sits
// on the pivot (turned by pitch and yaw), the camera is its child at the local position.
class HomeGarageRig : public game::MenuCamera {
public:
    engine::Ref<engine::Transform> cameraTransform;

    void SetCameraLocalPosition(const engine::Vec3& targetPosition, float tweenDuration) override;
    void SetRotation(float pitch, float yaw, float tweenDuration) override;
    void SetTransform(const engine::Vec3& localPosition, float pitch, float yaw, float tweenDuration) override;
    engine::Vec3 GetCameraLocalPos() const override;
    engine::Vec2 GetCameraPitchYawRotation() const override { return pitchYaw_; }

private:
    void ApplyRotation();
    engine::Vec2 pitchYaw_{0};
    engine::Tween moveTween_, turnTween_;
};

// Builds the stage and hands its parts to the menu controller (home car, road, cameras).
void BuildMenuWorld(game::MainMenuManager& menu, bool looks);

}  // namespace scenes::menu
