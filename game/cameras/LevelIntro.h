#pragma once
// The level's opening: after a start from the menu the main camera flies along the waypoints
// (children 1..n-2), then swoops in behind the car and hands over to the chase camera; after a
// restart from within play only a short drop-in plays. The last child is the closing zoom
// point used by Zoom(). The camera moves per frame, but the schedule (each waypoint's planned
// time, the hand-over) runs on fixed steps, so the car is handed over at the same step
// whatever the frame rate.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class LevelIntroCameraPoint;
class LevelIntroCameraZoomPoint;
class TrackTransitionUIController;

class LevelIntro : public engine::Component {
  public:
    static constexpr float kSwoopDuration = 2;
    static constexpr float kRestartDropDuration = 1;

    engine::Ref<engine::Camera> target;  // not saved
    engine::Ref<TrackTransitionUIController> transitionUI;
    engine::Coroutine introRoutine;
    engine::Vec3 finalPosition{0};
    engine::Quat finalRotation{1, 0, 0, 0};
    std::function<void()> OnComplete;

    void Start() override;

    void Play(const engine::Vec3& finalPosition, const engine::Quat& finalRotation,
              std::function<void()> OnComplete);
    void Skip();
    void Zoom();
    void FixZoomPosition(const engine::Transform& anchor);

    // True once control has been handed to the player.
    bool handedOver() const { return handedOver_; }

  private:
    engine::Routine IntroRoutine();
    engine::Routine ZoomRoutine();
    engine::Routine HandOverAfter(float seconds);
    // Drops the camera from `from` (local, under the pivot) to zero, then hands over.
    void DropIn(const engine::Vec3& from, float duration);
    void HandOver();
    engine::Transform* CameraTransform() const;
    LevelIntroCameraPoint* Waypoint(int index) const;
    LevelIntroCameraZoomPoint* ZoomPoint() const;
    engine::Coroutine dropRoutine_;
    bool handedOver_ = false;
};

}  // namespace game
