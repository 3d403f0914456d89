/*
 * Starts the camera moves for both kinds of intro point through PlayCameraMove, which puts the
 * camera at the start pose and runs a position tween and a rotation tween side by side. Each
 * PlayAnimation lowers isCompleted first, and the callback of the longer tween raises it again.
 */
#include "game/cameras/LevelIntroCameraPoint.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void PlayCameraMove(engine::Transform& camera, const engine::Vec3& fromPos,
                    const engine::Quat& fromRot, const engine::Vec3& toPos,
                    const engine::Quat& toRot, float translateDuration, float rotateDuration,
                    engine::Ease easePosition, engine::Ease easeRotation, bool& isCompleted,
                    const engine::Object* owner) {
    camera.SetPositionAndRotation(fromPos, fromRot);
    // The flag lives in the owning component; the handle makes a completion after the owner
    // is gone harmless.
    auto life = owner->GetLifeline();
    bool* flag = &isCompleted;
    auto done = [life, flag] {
        if (life->object) *flag = true;
    };
    engine::Tween move = engine::DOMove(camera, toPos, translateDuration).SetEase(easePosition);
    engine::Tween turn =
        engine::DORotateQuaternion(camera, toRot, rotateDuration).SetEase(easeRotation);
    // One tween alone carries the callback. Equal durations, such as the default 4 and 4, let the
    // turn report; 5 and 4 let the move report.
    if (translateDuration > rotateDuration)
        move.OnComplete(done);
    else
        turn.OnComplete(done);
}

void LevelIntroCameraPoint::PlayAnimation(engine::Transform& cameraTransform) {
    isCompleted = false;
    // Without an end pose the camera stays where it is, and the flag goes up at once for whoever
    // polls it.
    if (transform().childCount() == 0) {
        isCompleted = true;
        return;
    }
    engine::Transform& end = *transform().GetChild(0);
    // The flag and the owner passed along must belong to the same component, because the owner's
    // lifeline guards the write to the flag.
    PlayCameraMove(cameraTransform, transform().position(), transform().rotation(), end.position(),
                   end.rotation(), translateDuration, rotateDuration, easePosition, easeRotation,
                   isCompleted, this);
}

void LevelIntroCameraZoomPoint::PlayAnimation(engine::Transform& cameraTransform,
                                              const engine::Vec3& targetPos,
                                              const engine::Quat& targetRotation) {
    isCompleted = false;
    PlayCameraMove(cameraTransform, transform().position(), transform().rotation(), targetPos,
                   targetRotation, translateDuration, rotateDuration, easePosition, easeRotation,
                   isCompleted, this);
}

}  // namespace game
