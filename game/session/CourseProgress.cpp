/*
 * Each physics step turns the player car's position into a distance along the route and decides
 * from it whether to offer a reset. The distance feeds two marks: the farthest point passed on the
 * road, where SafePlace puts the car back, and the point from which new progress is measured. One
 * timer for lying overturned and one for driving without gain open the offer; ResetToCourse clears
 * both.
 */
#include "game/session/CourseProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kLostRadius = 25;      // farther than this from the expected stretch: search all
constexpr float kTryingInput = 0.1f;   // a pedal pressed this far means the player drives
constexpr float kRestingSpeed = 1.5f;  // an overturned car slower than this is lying there

engine::CarController* PlayerCar() {
    auto* engine = engine::Engine::TryCurrent();
    auto* vehicles = engine ? engine->FindSystem<engine::VehicleSystem>() : nullptr;
    return vehicles ? vehicles->playerCar() : nullptr;
}

}  // namespace

void CourseProgress::Awake() {
    Instance = this;
}

void CourseProgress::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

engine::Spline* CourseProgress::Route() {
    if (!route) {
        GameManager* gm = GameManager::Instance.Get();
        if (gm && gm->levelInstance)
            if (auto* pilot = gm->levelInstance->GetComponentInChildren<AutopilotDriver>(true))
                route = pilot->route;
    }
    return route.Get();
}

void CourseProgress::BuildTable() {
    table_.Update(Route());
}

float CourseProgress::Progress(const Vec3& position) {
    BuildTable();
    last_ = table_.Progress(position, last_, {30, 60, kLostRadius});
    return last_;
}

// Needs a filled table, since size() - 1 wraps on an empty one; FixedUpdate checks that first.
// Sideways and height limits are tested apart: with the defaults, a car 8 aside and 5 up fails on
// height alone.
bool CourseProgress::OnRoad(const engine::CarController& car, float at) {
    if (car.IsOverturned() || car.GroundedWheelCount() < 2) return false;
    size_t i = std::min(table_.size() - 1, size_t(at / table_.step()));
    Vec3 d = car.transform().position() - table_[i];
    float up = d.y;
    d.y = 0;
    return glm::length(d) <= roadHalfWidth && std::abs(up) <= roadHeight;
}

void CourseProgress::FixedUpdate() {
    engine::CarController* car = PlayerCar();
    if (!car || !Route()) return;
    float at = Progress(car->transform().position());
    if (table_.empty()) return;
    // Driving back never lowers the safe point.
    if (OnRoad(*car, at)) safe_ = std::max(safe_, at);

    GameManager* gm = GameManager::Instance.Get();
    UIManager* ui = UIManager::Instance.Get();
    bool playing = car->canControl && !(gm && gm->isGameEnd) && !(ui && ui->IsLost());
    bool overturned = car->IsOverturned() && glm::length(car->body().velocity()) < kRestingSpeed;
    overturnedTime_ = playing && overturned ? overturnedTime_ + engine::Time::fixedDeltaTime() : 0;
    if (overturnedTime_ >= overturnedSeconds) {
        // Returns before the progress check below, which could close the offer again in the same
        // step.
        Offer(true);
        return;
    }
    // With best_ at 10 and a step of 3, reaching 12.9 leaves the stuck timer running, while 13
    // moves the mark and clears it.
    if (!playing || at >= best_ + progressStep) {
        if (at >= best_ + progressStep) best_ = at;
        stuckTime_ = 0;
        Offer(false);
        return;
    }
    // Only time spent trying to drive counts: a car left alone on the start is not stuck.
    bool trying = car->input.throttle > kTryingInput || car->input.brake > kTryingInput;
    // Releasing the pedals pauses the count without clearing it.
    if (trying) stuckTime_ += engine::Time::fixedDeltaTime();
    if (stuckTime_ >= stuckSeconds) Offer(true);
}

bool CourseProgress::SafePlace(Vec3& position, Vec3& forward, Vec3& up) {
    engine::Spline* spline = Route();
    if (!spline || spline->length() <= 0) return false;
    engine::SplineSample s = spline->EvaluateAtDistance(std::min(safe_, spline->length()));
    const engine::Transform& t = spline->transform();
    up = engine::math::Normalized(t.TransformDirection(s.up));
    // Must come before the projection below, which keeps forward at right angles to the final up.
    // The limit of 0.5 is a tilt of 60 degrees.
    if (up.y < 0.5f) up = Vec3(0, 1, 0);  // in a tube's roll the car goes back on its floor
    forward =
        engine::math::Normalized(engine::math::ProjectOnPlane(t.TransformDirection(s.forward), up));
    position = t.TransformPoint(s.position) + up * placeHeight;
    return true;
}

void CourseProgress::ResetToCourse() {
    if (engine::CarController* car = PlayerCar()) car->ResetCar();
    // Restarts the search where the car was put. best_ may drop here: 50 reached off the road with
    // a safe point of 30 becomes 30, so 33 counts as progress again.
    last_ = safe_;
    best_ = safe_;
    stuckTime_ = overturnedTime_ = 0;
    Offer(false);
}

bool CourseProgress::IsResetOffered() const {
    return resetOffer && resetOffer->activeSelf();
}

void CourseProgress::Offer(bool on) {
    if (resetOffer && resetOffer->activeSelf() != on) resetOffer->SetActive(on);
}

}  // namespace game
