#pragma once
// How far along its course the player car has come. It remembers the last point of the course
// the car passed on the road (where a reset or a repair puts it back, pointing along the
// course, at rest) and offers the reset when the player keeps driving without getting on, or
// when the car lies on its roof or side (it no longer rights itself).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/session/RouteTable.h"

namespace engine {
class CarController;
class GameObject;
class Spline;
}  // namespace engine

namespace game {

class CourseProgress : public engine::Component {
  public:
    static inline engine::Ref<CourseProgress> Instance;

    // The course line; when unset, the route of the level's autopilot.
    engine::Ref<engine::Spline> route;
    // Shown while the reset is offered (hidden otherwise).
    engine::Ref<engine::GameObject> resetOffer;
    float stuckSeconds = 4;       // driving this long without getting on offers the reset
    float overturnedSeconds = 1;  // lying on its roof or side this long offers it at once
    float progressStep = 3;       // metres along the course that count as getting on
    float roadHalfWidth = 9;      // how far beside the line a car is still on the road
    float roadHeight = 4;         // and how far above or below it
    float placeHeight = 0.9f;     // a car put back sits this high over the line

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Distance along the course of the point nearest `position`, searched near the last one.
    float Progress(const engine::Vec3& position);
    // Where a car put back goes: on the line at the last point passed on the road, pointing
    // along the course. False without a course.
    bool SafePlace(engine::Vec3& position, engine::Vec3& forward, engine::Vec3& up);
    // Puts the player car back at its safe place, at rest, and closes the offer.
    void ResetToCourse();
    bool IsResetOffered() const;
    float safeProgress() const { return safe_; }

  private:
    engine::Spline* Route();
    void BuildTable();
    bool OnRoad(const engine::CarController& car, float at);
    void Offer(bool on);

    RouteTable table_;     // the course line in world space
    float last_ = 0;       // progress found last
    float safe_ = 0;       // last progress passed on the road
    float best_ = 0;       // progress that counts as having got on
    float stuckTime_ = 0;  // seconds of driving without getting on
    float overturnedTime_ = 0;
};

}  // namespace game
