#pragma once
// Waypoints of the level intro. A waypoint's own transform is the camera's start pose and its
// first child's transform the end pose; the zoom point ends at a pose it is given.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace game {

class LevelIntroCameraPoint : public engine::Component {
  public:
    engine::Ease easePosition = engine::Ease::InOutCubic;
    engine::Ease easeRotation = engine::Ease::InOutCubic;
    float translateDuration = 4;
    float rotateDuration = 4;
    float endDelayTime = 0.5f;
    float t = 0;                                   // authoring aid
    engine::Ref<engine::Transform> previewCamera;  // authoring aid
    bool isCompleted = false;                      // not saved

    void PlayAnimation(engine::Transform& cameraTransform);
};

class LevelIntroCameraZoomPoint : public engine::Component {
  public:
    engine::Ease easePosition = engine::Ease::InOutCubic;
    engine::Ease easeRotation = engine::Ease::InOutCubic;
    float translateDuration = 4;
    float rotateDuration = 4;
    engine::Ref<engine::Transform> previewCamera;
    bool isCompleted = false;

    void PlayAnimation(engine::Transform& cameraTransform, const engine::Vec3& targetPos,
                       const engine::Quat& targetRotation);
};

// Shared by both points: tweens the camera from `from` to the end pose and reports the end of
// whichever of the move and the turn lasts longer.
void PlayCameraMove(engine::Transform& camera, const engine::Vec3& fromPos,
                    const engine::Quat& fromRot, const engine::Vec3& toPos,
                    const engine::Quat& toRot, float translateDuration, float rotateDuration,
                    engine::Ease easePosition, engine::Ease easeRotation, bool& isCompleted,
                    const engine::Object* owner);

}  // namespace game
