/*
 * Orbits a rig by touch or by tween around its own position, with the camera on a pivot child.
 * pitchRawRotation, pitch in x and yaw in y, is the shared state: drags, glides and tweens change
 * it, and LateUpdate writes it to the transform every frame. The angle tweens rely on that and
 * never apply the rotation themselves, while calls without a duration apply it at once. The
 * pivot's offset and the rig's position have tweens of their own.
 */
#include "game/cameras/GarageCameraController.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace game {

using engine::Input;
using engine::Tween;
namespace Tweens = engine::Tweens;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// Adds or removes a single turn: 400 becomes 40, but 800 becomes 440.
float GarageCameraController::ClampAngle(float angle) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return angle;
}

void GarageCameraController::Awake() {
    cachedTransform = &transform();
    Vec3 e = math::EulerAngles(transform().localRotation());
    pitchRawRotation = Vec2(ClampAngle(e.x), ClampAngle(e.y));
    // Euler angles come back in [0, 360); a rig tilted down reads as a negative pitch.
    if (pitchRawRotation.x > 180) pitchRawRotation.x -= 360;
    previousPitch = pitchRawRotation.x;
    // The floor of 1 avoids a division by zero while the screen has no size.
    screenWidthInv = 1.0f / float(std::max(1, engine::Screen::width));
    screenHeightInv = 1.0f / float(std::max(1, engine::Screen::height));
}

engine::Vec3 GarageCameraController::GetCameraLocalPos() const {
    return cameraPivotTransform ? cameraPivotTransform->localPosition() : Vec3(0);
}

bool GarageCameraController::IsMouseOverUI() const {
    int finger = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : 0;
    return engine::EventSystem::IsPointerOverGameObject(finger);
}

// Shifts the stored angles by whole turns to within half a turn of the goal and returns what is
// left to travel. From yaw 350 to 10, the stored yaw becomes -10 and the difference 20. The view
// does not change, but pitchRawRotation does.
Vec2 GarageCameraController::ShortWay(float pitch, float yaw) {
    Vec2& r = pitchRawRotation;
    r.x = pitch - math::DeltaAngle(r.x, pitch);
    r.y = yaw - math::DeltaAngle(r.y, yaw);
    return Vec2(pitch - r.x, yaw - r.y);
}

Tween GarageCameraController::SetRotation(float pitch, float yaw, float tweenDuration) {
    if (pitchYawTween.IsActive()) pitchYawTween.Kill();
    if (tweenDuration <= 0) {
        pitchRawRotation = Vec2(pitch, yaw);
        ApplyRotation();
        return Tween();
    }
    Vec2 diff = ShortWay(pitch, yaw);
    auto t = std::make_shared<float>(0.0f);
    auto last = std::make_shared<float>(0.0f);
    pitchYawTween = Tweens::To([t] { return *t; },
                               [this, t, last, diff](float v) {
                                   *t = v;
                                   // Adds just the share gained since the last step instead of
                                   // setting the angle, so a drag during the tween adds to it and
                                   // is not overwritten. Going from 0.25 to 0.5 adds a quarter of
                                   // the difference.
                                   pitchRawRotation += diff * (v - *last);
                                   *last = v;
                               },
                               1.0f, tweenDuration)
                        .SetTarget(this);
    return pitchYawTween;
}

Tween GarageCameraController::SetCameraLocalPosition(const Vec3& target, float tweenDuration) {
    if (cameraLocalPosTween.IsActive()) cameraLocalPosTween.Kill();
    if (!cameraPivotTransform) return cameraLocalPosTween;
    if (tweenDuration > 0) {
        // Read after the old tween is killed, so a new move carries on from where that one
        // stopped.
        Vec3 start = cameraPivotTransform->localPosition();
        auto t = std::make_shared<float>(0.0f);
        cameraLocalPosTween =
            Tweens::To([t] { return *t; },
                       [this, t, start, target](float v) {
                           *t = v;
                           if (cameraPivotTransform)
                               cameraPivotTransform->SetLocalPosition(math::Lerp(start, target, v));
                       },
                       1.0f, tweenDuration)
                .SetTarget(this);
    } else {
        cameraPivotTransform->SetLocalPosition(target);
    }
    return cameraLocalPosTween;
}

// One tween moves the pivot and turns the rig, so the returned handle covers both. It is kept in
// cameraLocalPosTween, so a later SetCameraLocalPosition stops the turn as well as the move.
Tween GarageCameraController::SetTransform(const Vec3& localPosition, float pitch, float yaw,
                                           float tweenDuration) {
    if (cameraLocalPosTween.IsActive()) {
        cameraLocalPosTween.Kill();
        // Emptied so that a call without a duration returns an empty handle, not the killed one.
        cameraLocalPosTween = Tween();
    }
    if (pitchYawTween.IsActive()) pitchYawTween.Kill();
    Vec2 diff = ShortWay(pitch, yaw);
    if (tweenDuration > 0) {
        Vec3 start = GetCameraLocalPos();
        auto t = std::make_shared<float>(0.0f);
        auto last = std::make_shared<float>(0.0f);
        cameraLocalPosTween = Tweens::To([t] { return *t; },
                                         [this, t, last, diff, start, localPosition](float v) {
                                             *t = v;
                                             if (cameraPivotTransform)
                                                 cameraPivotTransform->SetLocalPosition(
                                                     math::Lerp(start, localPosition, v));
                                             pitchRawRotation += diff * (v - *last);
                                             *last = v;
                                         },
                                         1.0f, tweenDuration)
                                  .SetTarget(this);
    } else {
        if (cameraPivotTransform) cameraPivotTransform->SetLocalPosition(localPosition);
        pitchRawRotation = Vec2(pitch, yaw);
        ApplyRotation();
    }
    return cameraLocalPosTween;
}

// Despite its name, worldPosition is set as the rig's local position. The returned handle follows
// the pivot and the angles, not the rig's own move.
Tween GarageCameraController::SetTransform(const Vec3& worldPosition, const Vec3& localPosition,
                                           float pitch, float yaw, float tweenDuration) {
    if (cameraWorldPosTween.IsActive()) cameraWorldPosTween.Kill();
    if (tweenDuration > 0)
        cameraWorldPosTween = engine::DOLocalMove(transform(), worldPosition, tweenDuration);
    else
        transform().SetLocalPosition(worldPosition);
    return SetTransform(localPosition, pitch, yaw, tweenDuration);
}

void GarageCameraController::SetPosition(float x, float y, float z, float tweenDuration) {
    // The move below keeps no handle, so it is stopped through its target. The pivot and angle
    // tweens have this component as their target and run on.
    Tweens::Kill(&transform());
    if (tweenDuration > 0)
        engine::DOLocalMove(transform(), Vec3(x, y, z), tweenDuration);
    else
        transform().SetLocalPosition(Vec3(x, y, z));
}

void GarageCameraController::ToCaptureCarFrameTransform() {
    transform().SetPosition(Vec3(-82.01f, -80.45f, -37.81f));
    // Stored as well as applied, or the next LateUpdate would turn the rig back to the old angles.
    pitchRawRotation = Vec2(20, -130);
    ApplyRotation();
}

void GarageCameraController::ApplyRotation() {
    transform().SetLocalRotation(math::Euler(pitchRawRotation.x, pitchRawRotation.y, 0));
}

// Follows the first touch only. Sideways movement sets a yaw speed for LateUpdate to approach,
// while vertical movement changes the pitch directly.
void GarageCameraController::ReadTouch(float dt) {
    if (!touchEnabled || Input::touchCount() == 0) return;
    const engine::Touch touch = Input::GetTouch(0);
    float& pitch = pitchRawRotation.x;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (IsMouseOverUI()) {
                // A touch that starts on the interface stays ignored, moves included, until its
                // end sets the flag again.
                firstTouchValid = false;
                isDragging = false;
            } else {
                previousTouchPoint = touchBeginPosition = touch.position;
                touchBeginPitch = pitch;
                isDragging = true;
            }
            break;
        case engine::TouchPhase::Moved: {
            if (!firstTouchValid) break;
            Vec2 p = touch.position;
            currentYawSpeedChangeRatio = 30;
            // A drag across the whole screen is worth 200 degrees. A tenth of the width in 0.02
            // seconds gives 20 / 0.02 = 1000 degrees a second.
            if (dt > 0) targetYawSpeed = (p.x - previousTouchPoint.x) * screenWidthInv * 200 / dt;
            pitch -= (p.y - previousTouchPoint.y) * screenHeightInv * 200;
            previousTouchPoint = p;
            // Past a limit the pitch follows the drag ever more slowly, at most 15 degrees over.
            float c = touchBeginPitch - (p.y - touchBeginPosition.y) * screenHeightInv * 200;
            // c is the pitch the drag would reach with no limits, measured from where the touch
            // began, so dragging back retraces the same path. At 15 degrees past a limit the view
            // shows 15 * (1 - 1/2) = 7.5 over, and at 45 past it shows 11.25.
            float b = c < minPitch ? minPitch : maxPitch;
            if ((c < minPitch || c > maxPitch) && c != b)
                pitch = b + 15 * (1 - 1 / (std::abs(c - b) / 15 + 1)) * (c > b ? 1.0f : -1.0f);
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            targetYawSpeed = 0;
            firstTouchValid = true;
            // The lower ratio lets the yaw glide to a stop: at 0.02 seconds it closes 0.06 of the
            // gap each frame, against 0.6 during a drag.
            currentYawSpeedChangeRatio = 3;
            isDragging = false;
            break;
        default:
            break;
    }
}

void GarageCameraController::LateUpdate() {
    float dt = engine::Time::deltaTime();
    ReadTouch(dt);
    float& pitch = pitchRawRotation.x;
    float& yaw = pitchRawRotation.y;
    // ReadTouch has already moved the pitch here, so only its smoothed speed is measured, for the
    // glide after release.
    if (isDragging) {
        if (dt > 0)
            currentPitchSpeed =
                math::Lerp(currentPitchSpeed, (pitch - previousPitch) / dt, 30 * dt);
    } else if (pitch < minPitch || pitch > maxPitch) {
        float limit = pitch < minPitch ? minPitch : maxPitch;
        // Once released beyond a limit, the pitch springs back to it, starting from the speed the
        // drag left.
        pitch = math::SmoothDamp(pitch, limit, currentPitchSpeed, 0.1f, dt);
    } else {
        // Inside the limits the glide fades by 8 percent a frame, leaving about 43 percent of the
        // speed after ten frames.
        currentPitchSpeed *= 0.92f;
        pitch += dt * currentPitchSpeed;
    }
    currentYawSpeed = math::Lerp(currentYawSpeed, targetYawSpeed, dt * currentYawSpeedChangeRatio);
    yaw += dt * currentYawSpeed;
    // Wrapped before previousPitch is saved, so crossing a full turn does not show up as a burst
    // of speed in the next frame's difference.
    pitch = ClampAngle(pitch);
    yaw = ClampAngle(yaw);
    ApplyRotation();
    previousPitch = pitch;
}

}  // namespace game
