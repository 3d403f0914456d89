/*
 * Carries the rig along with the target, eases its heading toward the velocity and adds the touch
 * and speed angles on top. currentForward is the lasting heading: the Blend calls set it outright
 * and LateUpdate eases it. The pivot's rest pose comes from side, height and distance, and is
 * handed to the collision component so that both agree on where the pivot returns to. Within a
 * late update the rig moves first, then collision corrects the pivot, and the grounded normal pose
 * has the last word.
 */
#include "game/cameras/ChaseCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/vehicle/CarController.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/TouchUtility.h"
#include "game/profile/UserData.h"

namespace game {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

// The pivot at (0, 3, -6) looks along (0, -3, 6), which is about 27 degrees down.
Quat ChaseCameraController::PivotLookRotation(float s, float h, float d) {
    return math::LookRotation(Vec3(-s, -h, d), math::Up);
}

void ChaseCameraController::Awake() {
    if (playerHeight > 0) {
        height = playerHeight;
    } else if (UserData::current) {
        // Other modes, or no user data at all, leave the height the component already has.
        switch (UserData::current->currentModeSelected) {
            case GameMode::Track:
                height = 5;
                break;
            case GameMode::FallBreak:
                height = 10;
                break;
            default:
                break;
        }
    }
    cachedTransform = &transform();
    if (cameraPivotTransform) {
        cameraCollision = cameraPivotTransform->gameObject().GetComponent<CameraCollision>();
        if (cameraPivotTransform->childCount() > 0)
            cameraTransform = cameraPivotTransform->GetChild(0);
    }
    // Without a car yet, the first placement waits for the first-frame step (or the first
    // late update) that has a target.
    PlaceOnce();
}

void ChaseCameraController::Start() {
    PlaceOnce();
}

// Awake, Start and LateUpdate all call this, and placed_ lets just one call through; otherwise the
// heading would snap to the car's forward every frame instead of easing.
void ChaseCameraController::PlaceOnce() {
    if (placed_ || !target) return;
    Blend(target->transform().forward());
    placed_ = true;
}

void ChaseCameraController::OnDisable() {
    if (blendTween.IsActive()) blendTween.Kill();
}

void ChaseCameraController::SetTarget(engine::CarController& carController) {
    target = carController.rigidbody();
}

// This and the next two setters move the pivot but keep its rotation. SetCameraPosition also aims
// it back at the rig.
void ChaseCameraController::SetDistance(float d) {
    distance = d;
    if (cameraPivotTransform) cameraPivotTransform->SetLocalPosition(Vec3(side, height, -distance));
}

void ChaseCameraController::SetSide(float d) {
    side = d;
    if (cameraPivotTransform) cameraPivotTransform->SetLocalPosition(Vec3(side, height, -distance));
}

void ChaseCameraController::SetHeight(float d) {
    height = d;
    if (cameraPivotTransform) cameraPivotTransform->SetLocalPosition(Vec3(side, height, -distance));
}

void ChaseCameraController::SetCameraPosition(float s, float h, float d) {
    side = s;
    height = h;
    distance = d;
    if (!cameraPivotTransform) return;
    cameraPivotTransform->SetLocalPosition(Vec3(s, h, -d));
    cameraPivotTransform->SetLocalRotation(PivotLookRotation(s, h, d));
}

void ChaseCameraController::ResetRotation() {
    addedLookYaw = 0;
    speedLookPitch = 0;
    addedLookPitch = 0;
}

void ChaseCameraController::ResetState() {
    ResetRotation();
    if (cameraCollision) cameraCollision->ResetState();
}

// The arguments come as distance, side, height, while SetCameraPosition takes side, height,
// distance.
void ChaseCameraController::ResetState(float d, float s, float h) {
    ResetState();
    SetCameraPosition(s, h, d);
}

// Snaps the rig without a tween. The pivot is posed through cameraCollision, which records the
// same pose as its rest position.
void ChaseCameraController::Blend(const Vec3& forward) {
    currentForward = forward;
    if (target) transform().SetLocalPosition(target->transform().localPosition());
    transform().SetLocalRotation(math::LookRotation(currentForward, math::Up));
    if (cameraCollision)
        cameraCollision->SetLocalPositionAndRotation(Vec3(side, height, -distance),
                                                     PivotLookRotation(side, height, distance));
}

void ChaseCameraController::Blend(float duration) {
    if (!cameraPivotTransform) return;
    engine::Transform& pivot = *cameraPivotTransform;
    // The pivot's world pose is saved before the rig moves and restored afterwards, so the view
    // holds still while the rig lines up with the car. The local pose that results is where the
    // blend starts.
    const Vec3 keepPos = pivot.position();
    const Quat keepRot = pivot.rotation();
    Vec3 f = pivot.forward();
    // Dropping the height part keeps the new heading level however far the pivot looks down.
    f.y = 0;
    currentForward = math::Normalized(f);
    addedLookPitch = 0;
    addedLookYaw = 0;
    if (target) transform().SetLocalPosition(target->transform().localPosition());
    transform().SetLocalRotation(math::LookRotation(currentForward, math::Up));
    pivot.SetPositionAndRotation(keepPos, keepRot);

    const Vec3 endPos(side, height, -distance);
    const Quat endRot = PivotLookRotation(side, height, distance);
    if (duration <= 0) {
        if (cameraCollision)
            cameraCollision->SetLocalPositionAndRotation(endPos, endRot);
        else
            pivot.SetLocalPosition(endPos), pivot.SetLocalRotation(endRot);
        return;
    }
    const Vec3 startPos = pivot.localPosition();
    const Quat startRot = pivot.localRotation();
    // The tween can outlive the component, so its callback holds a Ref and does nothing once that
    // reads null.
    engine::Ref<ChaseCameraController> self(this);
    auto t = std::make_shared<float>(0.0f);
    blendTween =
        engine::Tweens::To([t] { return *t; },
                           [self, t, startPos, endPos, startRot, endRot](float v) {
                               *t = v;
                               if (!self || !self->cameraPivotTransform) return;
                               // Slerp swings the pivot around the rig, where a straight line
                               // between opposite sides would pass through the car.
                               Vec3 p = math::Slerp(startPos, endPos, v);
                               Quat r = math::Slerp(startRot, endRot, v);
                               auto& pv = *self->cameraPivotTransform;
                               pv.SetLocalPosition(p);
                               pv.SetLocalRotation(r);
                               // The collision component gets each step too, or an overlap during
                               // the blend would send the pivot back to the old rest position.
                               if (self->cameraCollision)
                                   self->cameraCollision->SetLocalPositionAndRotation(p, r);
                           },
                           1.0f, duration)
            .SetTarget(this);
}

// Starts from the current limit and takes two seconds. The earlier tween is killed first, so two
// never write the same field.
void ChaseCameraController::TweenPitch(float to) {
    if (tweenMaxLookPitch.IsActive()) tweenMaxLookPitch.Kill();
    engine::Ref<ChaseCameraController> self(this);
    tweenMaxLookPitch =
        engine::Tweens::To([self] { return self ? self->maxTargetSpeedLookPitch : 0.0f; },
                           [self](float v) {
                               if (self) self->maxTargetSpeedLookPitch = v;
                           },
                           to, 2.0f)
            .SetTarget(this);
}

void ChaseCameraController::SetMaxTargetLookPitch(float value) {
    // A tween left running would overwrite the new value on its next step.
    if (tweenMaxLookPitch.IsActive()) tweenMaxLookPitch.Kill();
    tweenMaxLookPitch = engine::Tween();
    maxTargetSpeedLookPitch = value;
}

void ChaseCameraController::ApplyGroundedNormal(bool flag) {
    if (applyGroundedNormal == flag) return;
    applyGroundedNormal = flag;
    // Switching off restores the rest pose that LateUpdate has been replacing. Switching on needs
    // no step here, since the next late update poses the pivot.
    if (!flag && cameraPivotTransform) {
        cameraPivotTransform->SetLocalPosition(Vec3(side, height, -distance));
        cameraPivotTransform->SetLocalRotation(PivotLookRotation(side, height, distance));
    }
}

// Only fingers that went down off the interface enter previousTouchPoints, so moves of other
// fingers find no entry and are ignored. LateUpdate also reads the map: while it holds a finger,
// the view does not swing back.
void ChaseCameraController::TouchOrbit(float dt) {
    const int n = TouchUtility::TouchCount();
    for (int i = 0; i < n; ++i) {
        engine::Touch touch = TouchUtility::GetTouch(i);
        auto stored = previousTouchPoints.find(touch.fingerId);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (!TouchUtility::TouchedUI(touch.fingerId))
                    previousTouchPoints[touch.fingerId] = touch.position;
                break;
            case engine::TouchPhase::Moved:
                if (stored != previousTouchPoints.end()) {
                    engine::Vec2 p = stored->second;
                    engine::Vec2 q = touch.position;
                    stored->second = q;
                    // A move of 10 across at 0.02 seconds adds 0.02 * 10 * 10 = 2 to the yaw. Yaw
                    // is free to go all the way round, while pitch stays within onAirClampPitch.
                    addedLookYaw += dt * (q.x - p.x) * 10;
                    addedLookPitch = math::Clamp(addedLookPitch - dt * (q.y - p.y) * 10,
                                                 onAirClampPitch.min, onAirClampPitch.max);
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (stored != previousTouchPoints.end()) previousTouchPoints.erase(stored);
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void ChaseCameraController::LateUpdate() {
    if (!target) return;
    PlaceOnce();
    if (target->transform().position().y < holdBelow) return;
    const float dt = engine::Time::deltaTime();
    TouchOrbit(dt);

    const Vec3 v = target->velocity();
    const float speed = glm::length(v);
    // At lower speeds the direction of travel means little, so the heading and the look angles
    // hold. The test also keeps a zero speed out of the division.
    if (speed > 2) {
        targetForward = v / speed;
        const float f = math::InverseLerp(3, 95, speed);
        // With damping 3 the rate rises from 3 at speed 3 to 9 at speed 95, so b at 0.02 seconds
        // goes from about 0.06 to 0.16. The exponential makes the turn over a given time
        // independent of the frame rate.
        const float b = 1 - std::exp(-dt * rotationDamping * (2 * f + 1));
        if (previousTouchPoints.empty()) {
            // DeltaAngle takes the short way home: a yaw of 350 eases up to 360, not back through
            // the whole turn to 0.
            addedLookYaw =
                math::Lerp(addedLookYaw, addedLookYaw + math::DeltaAngle(addedLookYaw, 0), b);
            addedLookPitch =
                math::Lerp(addedLookPitch, addedLookPitch + math::DeltaAngle(addedLookPitch, 0), b);
            float c = 0;
            if (!applyGroundedNormal) {
                const float s = math::InverseLerp(5, 40, speed);
                const float y = targetForward.y;
                // A climb counts three times as much as a drop: y of 0.2 gives 0.6, and -0.2 gives
                // 0.2. At full s and a limit of 15, that climb asks for 15 * (0.5 + 0.6) = 16.5,
                // so the result can exceed the limit.
                const float slope = y > 0 ? 3 * y : -y;
                c = maxTargetSpeedLookPitch * (0.5f * s + slope);
            }
            targetSpeedLookPitch = c;
            speedLookPitch = math::Lerp(speedLookPitch, c, 5 * dt);
        }
        // The heading turns on the flat and its height is eased separately below, so a steep slope
        // does not distort the turn.
        Vec3 h = math::Slerp(Vec3(currentForward.x, 0, currentForward.z),
                             Vec3(targetForward.x, 0, targetForward.z), b);
        currentForward.x = h.x;
        currentForward.z = h.z;
        // Must come after the slope is read above, because it turns any climb into -0.0001. The
        // heading therefore eases toward level or downward, never upward.
        targetForward.y = math::Clamp(targetForward.y, -0.75f, -0.0001f);
        currentForward.y = math::Lerp(currentForward.y, targetForward.y, b);
        currentForward = math::Normalized(currentForward);
    }

    const Vec3 axis = glm::cross(currentForward, math::Up);
    // Pitch goes on before yaw, so a view turned aside tilts along its own direction. The result
    // is not written back to currentForward, which keeps the added angles from piling up.
    const Vec3 view = math::AngleAxis(addedLookYaw, math::Up) *
                      (math::AngleAxis(speedLookPitch - addedLookPitch, axis) * currentForward);
    transform().SetLocalPosition(target->transform().localPosition());
    transform().SetLocalRotation(math::LookRotation(view, math::Up));

    // Runs after the rig has moved, since the pivot's world position, which gives the ray its
    // direction, moves with it.
    if (collisionEnabled && cameraCollision &&
        (cameraCollision->isOverlap > 0 || cameraCollision->triggerExit))
        cameraCollision->ExecuteOverlap(target->transform().localPosition());

    // Replaces whatever pose collision gave the pivot. A normal with y 0.8 lowers a height of 5 to
    // 4, and looking along -p keeps the rig in the centre.
    if (applyGroundedNormal && cameraPivotTransform) {
        Vec3 p(side, groundedNormal.y * height, -distance);
        cameraPivotTransform->SetLocalPosition(p);
        cameraPivotTransform->SetLocalRotation(math::LookRotation(-p, math::Up));
    }
}

}  // namespace game
