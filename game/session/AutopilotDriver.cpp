/*
 * Drives a car along a route sampled into a table of points. Start and each Update make sure this
 * object is the car's driver; Drive then either holds the car still or asks Decide for commands.
 * Decide finds the car's distance along the route, leaves an airborne car to AirPilot, and
 * otherwise works out a target speed and a steering point ahead. The last distance found is the
 * starting point for the next search, so it is reset when a car is taken.
 */
#include "game/session/AutopilotDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/AirPilot.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kRestartRadius = 20;  // farther than this from the expected stretch: search all
constexpr float kDefaultSpeed = 12;

}  // namespace

void AutopilotDriver::BuildTable() const {
    table_.Update(route.Get());
}

float AutopilotDriver::Progress(const Vec3& position) const {
    BuildTable();
    return table_.Progress(position, lastProgress_, {10, 60, kRestartRadius});
}

engine::DriveInput AutopilotDriver::Decide(const engine::CarController& c) {
    engine::DriveInput in;
    BuildTable();
    // A route needs two points to have a direction; this also keeps the size() - 2 below from
    // wrapping round.
    if (table_.size() < 2) return in;
    const engine::Transform& t = c.transform();
    Vec3 pos = t.position();
    float s = Progress(pos);
    // Stored before the airborne exit, so the search keeps up with the car during a jump.
    lastProgress_ = s;
    if (!c.AnyWheelGrounded()) return AirPilot::Decide(c);
    float v = c.speed();

    // Target speed: the hint passed last, lowered early enough for a slower one ahead (a
    // launch is taken at whatever speed the car has, so it is never braked for).
    const float scale = variant.speedScale;
    float target = kDefaultSpeed * scale;
    bool launch = false;
    const auto& hints = settings.hints;
    // The last match in list order wins, so the hints must be sorted by rising distance.
    for (const LevelSpeedHint& h : hints)
        if (h.at <= s) target = h.speed * scale, launch = h.launch;
    float decel = std::max(4.0f, c.tuning().brakeDecel * 0.6f);
    for (const LevelSpeedHint& h : hints) {
        float speed = h.speed * scale;
        if (h.at <= s || speed >= target || h.launch) continue;
        float room = h.at - s;
        // The highest speed from which braking at `decel` still reaches the hint's speed in the
        // room left. For a hint of 10 that is 20 ahead with a decel of 6: sqrt(100 + 240), about
        // 18.4.
        float allowed = std::sqrt(speed * speed + 2 * decel * room);
        target = std::min(target, allowed);
    }

    // Steer at a point ahead on the line, offset to the right by the lateral offset.
    float ahead = settings.lookAhead + std::abs(v) * 0.35f;
    float sa = std::min(s + ahead, float(table_.size() - 1) * table_.step());
    // At the route's end the index stops at the last segment and the fraction below becomes 1,
    // which gives the last point.
    size_t ia = std::min(table_.size() - 2, size_t(sa / table_.step()));
    Vec3 along = table_[ia + 1] - table_[ia];
    Vec3 aim = table_[ia] + along * std::clamp(sa / table_.step() - float(ia), 0.0f, 1.0f);
    float offset = settings.lateralOffset + variant.lineShift;
    if (offset != 0 && glm::length(along) > 1e-4f) {
        Vec3 right = glm::cross(Vec3(0, 1, 0), glm::normalize(along));
        if (glm::length(right) > 1e-4f) aim += glm::normalize(right) * offset;
    }
    Vec3 local = t.InverseTransformDirection(aim - pos);
    // The floor on the forward part keeps the angle under 90 degrees, so a point behind the car
    // still asks for a hard turn to its side.
    float angle = glm::degrees(std::atan2(local.x, std::max(0.1f, local.z)));
    const engine::CarTuning& tune = c.tuning();
    float frac = std::clamp(std::abs(v) / tune.topSpeed, 0.0f, 1.0f);
    // The lock shrinks with speed. From 35 at rest to 10 at top speed, half speed gives 22.5, and
    // an angle of 9 then steers 0.4.
    float maxAngle = tune.maxSteer + (tune.minSteer - tune.maxSteer) * frac;
    in.steer = std::clamp(angle / std::max(1.0f, maxAngle), -1.0f, 1.0f);

    float error = target - v;
    if (error > 0) {
        in.throttle = std::clamp(0.35f + error * 0.25f, 0.0f, 1.0f);
    } else if (!launch && error < -1.5f && v > 1) {
        in.brake = std::clamp(-error * 0.2f, 0.0f, 1.0f);
    } else {
        // Slightly too fast, the car eases off instead of braking: 1 over gives 0.1 throttle, 1.5
        // over gives none. After a launch hint any excess speed ends here, so the run-up is not
        // braked.
        in.throttle = std::clamp(0.3f + error * 0.2f, 0.0f, 0.3f);
    }
    return in;
}

void AutopilotDriver::Drive(const engine::CarController& driven, engine::DriveInput& in, float) {
    if (!driven.canControl) {
        // Wait as a player would: foot off, handbrake on.
        in = engine::DriveInput{};
        in.handbrake = 1;
        return;
    }
    in = Decide(driven);
}

void AutopilotDriver::TakeCar() {
    engine::CarController* c = car.Get();
    if (!c) {
        auto* vs = engine::Engine::Current().FindSystem<engine::VehicleSystem>();
        c = vs ? vs->playerCar() : nullptr;
        if (!c || !c->autopilot) return;
    }
    c->autopilot = true;
    // Nothing to do while the same car still has this driver; a new car or a replaced driver falls
    // through and starts its progress from zero.
    if (attached_.Get() == c && c->driver.Get() == this) return;
    lastProgress_ = 0;
    c->driver = engine::Ref<engine::CarDriver>(this);
    attached_ = engine::Ref<engine::CarController>(c);
}

void AutopilotDriver::Start() {
    TakeCar();
}

void AutopilotDriver::Update() {
    TakeCar();
}

}  // namespace game
