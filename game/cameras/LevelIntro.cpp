/*
 * Runs the camera at level start: Start takes the chase camera, the car controls and the driving
 * buttons away, then begins either the waypoint flight or a short drop. Both paths end in DropIn,
 * whose timed routine calls HandOver to give everything back. Tweens move the camera while
 * fixed-step waits decide when the next stage begins, so a tween may still be running when its
 * time is up and is killed first. Zoom is a separate path: it fades the screen, sends the camera
 * to the pose stored by Play and then calls OnComplete.
 */
#include "game/cameras/LevelIntro.h"

#include <algorithm>

#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/cameras/LevelIntroCameraPoint.h"
#include "game/cameras/TrackTransitionUIController.h"
#include "game/menu/LoadingManager.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"

namespace game {
namespace {

void SetDrivingUiVisible(bool on) {
    if (engine::PlayerCanvas* canvas = engine::DrivingControls::Current().canvas()) {
        canvas->SetControllerButtonsVisible(on);
        canvas->SetTopButtonsVisible(on);
        canvas->SetGaugesVisible(on);
    }
}

// How long a waypoint's move lasts as planned: the longer of its move and its turn.
float PlannedSeconds(const LevelIntroCameraPoint& point) {
    // A point without a child has no end pose and starts no tween, so only its endDelayTime is
    // waited. With durations of 4 and 2 the plan is 4 seconds.
    if (point.transform().childCount() == 0) return 0;
    return std::max(point.translateDuration, point.rotateDuration);
}

ChaseCameraController* ChaseCamera() {
    GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->chaseCamera.Get() : nullptr;
}

}  // namespace

engine::Transform* LevelIntro::CameraTransform() const {
    return target ? &target->transform() : nullptr;
}

void LevelIntro::Start() {
    target = engine::Camera::main();
    if (ChaseCameraController* chase = ChaseCamera()) chase->SetEnabled(false);
    engine::VehicleSystem::Current().SetPlayerControllable(false);
    SetDrivingUiVisible(false);
    // Read before the last line of Start clears the flag; swapping the two would make a restart
    // play the full flight.
    bool restarted = LoadingManager::IsInstanceExisting() && LoadingManager::Instance()->isIngame;
    if (restarted) {
        DropIn(engine::Vec3(0, 10, -2.5f), kRestartDropDuration);
    } else {
        if (UIManager* ui = UIManager::Instance.Get())
            if (ui->popupIntro) ui->popupIntro->SetActive(true);
        // The flight itself does not use this pose; it is kept for ZoomRoutine, which also skips
        // the null callback.
        Play(engine::Vec3(0), engine::math::Identity(), nullptr);
    }
    if (LoadingManager::IsInstanceExisting()) LoadingManager::Instance()->isIngame = false;
}

void LevelIntro::Play(const engine::Vec3& position, const engine::Quat& rotation,
                      std::function<void()> onComplete) {
    finalPosition = position;
    finalRotation = rotation;
    OnComplete = std::move(onComplete);
    introRoutine = StartCoroutine(IntroRoutine());
}

LevelIntroCameraPoint* LevelIntro::Waypoint(int index) const {
    if (index < 0 || index >= transform().childCount()) return nullptr;
    return transform().GetChild(index)->gameObject().GetComponent<LevelIntroCameraPoint>();
}

// The routine keeps only plain values across its waits: the waypoints are looked up again by
// index, so a level torn down mid-flight leaves nothing dangling.
engine::Routine LevelIntro::IntroRoutine() {
    const int n = transform().childCount();
    // The first and last children are left out: five children give points 1, 2 and 3, while two or
    // fewer give none and the swoop starts at once.
    for (int i = 1; i < n - 1; ++i) {
        LevelIntroCameraPoint* point = Waypoint(i);
        engine::Transform* cam = CameraTransform();
        if (!point || !cam) continue;
        point->PlayAnimation(*cam);
        co_await engine::WaitForFixedSeconds(PlannedSeconds(*point) + point->endDelayTime);
        // A move that a frame has not quite finished yet gives way to the next.
        if (engine::Transform* c = CameraTransform()) engine::Tweens::Kill(c);
    }
    DropIn(engine::Vec3(0, 20, -6.5f), kSwoopDuration);
}

void LevelIntro::Skip() {
    if (introRoutine) StopCoroutine(introRoutine);
    introRoutine = engine::Coroutine();
    // A waypoint tween left running would keep writing to the same transform that DropIn is about
    // to move.
    if (engine::Transform* cam = CameraTransform()) engine::Tweens::Kill(cam);
    DropIn(engine::Vec3(0, 20, -6.5f), kSwoopDuration);
}

void LevelIntro::DropIn(const engine::Vec3& from, float duration) {
    engine::Transform* cam = CameraTransform();
    if (!cam) {
        // With no camera there is nothing to animate, so the car is handed over at once instead of
        // staying locked.
        HandOver();
        return;
    }
    // The camera sits under the chase camera's pivot; the drop ends exactly on it.
    cam->SetLocalPosition(from);
    cam->SetLocalRotation(engine::math::Identity());
    // Linear easing keeps the speed constant: the swoop from height 20 over 2 seconds comes down
    // 10 units per second.
    engine::DOLocalMove(*cam, engine::Vec3(0), duration).SetEase(engine::Ease::Linear);
    // Replaces the timer of a drop already under way, so the hand-over is timed from the latest
    // drop.
    if (dropRoutine_) StopCoroutine(dropRoutine_);
    dropRoutine_ = StartCoroutine(HandOverAfter(duration));
}

engine::Routine LevelIntro::HandOverAfter(float seconds) {
    co_await engine::WaitForFixedSeconds(seconds);
    // The drop tween runs per frame and may be just short of its end here; it is killed so that it
    // cannot move the camera after HandOver has set the exact pose.
    if (engine::Transform* cam = CameraTransform()) engine::Tweens::Kill(cam);
    HandOver();
}

// Undoes what Start switched off. The camera is reset only if it still exists, but control and
// buttons come back either way.
void LevelIntro::HandOver() {
    if (ChaseCameraController* chase = ChaseCamera()) chase->SetEnabled(true);
    if (engine::Transform* cam = CameraTransform()) {
        cam->SetLocalPosition(engine::Vec3(0));
        cam->SetLocalRotation(engine::math::Identity());
    }
    engine::VehicleSystem::Current().SetPlayerControllable(true);
    SetDrivingUiVisible(true);
    if (UIManager* ui = UIManager::Instance.Get())
        if (ui->popupIntro) ui->popupIntro->SetActive(false);
    handedOver_ = true;
}

void LevelIntro::Zoom() {
    StartCoroutine(ZoomRoutine());
}

LevelIntroCameraZoomPoint* LevelIntro::ZoomPoint() const {
    const int n = transform().childCount();
    if (n == 0) return nullptr;
    return transform().GetChild(n - 1)->gameObject().GetComponent<LevelIntroCameraZoomPoint>();
}

engine::Routine LevelIntro::ZoomRoutine() {
    if (transitionUI) {
        // The durations must be set before PlayFade, which reads them while building its sequence.
        // The whole fade takes 0.3 + 0.1 + 0.3 = 0.7 seconds, and the camera jumps to the zoom
        // point once the screen is black.
        transitionUI->SetDurations(0.3f, 0.3f, 0.1f);
        transitionUI->PlayFade();
        co_await engine::WaitUntil(
            [this] { return !transitionUI || transitionUI->fadeInCompleted; });
    }
    if (LevelIntroCameraZoomPoint* zoom = ZoomPoint())
        if (engine::Transform* cam = CameraTransform())
            zoom->PlayAnimation(*cam, finalPosition, finalRotation);
    co_await engine::WaitUntil([this] { return !transitionUI || transitionUI->fadeOutCompleted; });
    // The point is looked up again at each check, so one that has disappeared ends the wait
    // instead of being read.
    co_await engine::WaitUntil([this] {
        LevelIntroCameraZoomPoint* zoom = ZoomPoint();
        return !zoom || zoom->isCompleted;
    });
    if (OnComplete) OnComplete();
}

void LevelIntro::FixZoomPosition(const engine::Transform& anchor) {
    const int n = transform().childCount();
    if (n == 0) return;
    engine::Transform& last = *transform().GetChild(n - 1);
    last.SetPosition(anchor.position() + engine::math::Up * 5.0f);
    // The half turn stands on the left, so it is made about the world's up axis and not the
    // anchor's own, which matters when the anchor is tilted.
    last.SetRotation(engine::math::AngleAxis(-180, engine::math::Up) * anchor.rotation());
}

}  // namespace game
