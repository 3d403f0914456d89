#include "game/session/AirPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kLookSeconds = 5;     // how far ahead the path is cast
constexpr float kLookStep = 0.05f;    // seconds per cast segment
constexpr float kNaturalRate = 5;     // radians per second of the turning spring
constexpr float kFlatEnough = 0.35f;  // a ground steeper than this (normal's y) is a wall
constexpr float kNoseUp = 12;         // degrees above the ground's slope at touch-down

bool Loose(const engine::RaycastHit& hit) {
    const engine::Rigidbody* b = hit.rigidbody();
    return b && !b->isKinematic();
}

}  // namespace

AirPilot::Landing AirPilot::PredictLanding(const engine::CarController& car) {
    Landing out;
    const engine::Rigidbody& body = car.body();
    Vec3 g = engine::Physics::gravity();
    Vec3 p = body.position(), v = body.velocity();
    for (float t = 0; t < kLookSeconds; t += kLookStep) {
        Vec3 next = p + v * kLookStep + g * (0.5f * kLookStep * kLookStep);
        Vec3 along = next - p;
        float length = glm::length(along);
        engine::RaycastHit hit;
        // Loose things in the way (crates, a lost wheel) are flown through, not landed on.
        if (length > 1e-4f &&
            engine::Physics::Raycast(p, along / length, hit, length, engine::LayerMask::kAll,
                                     engine::TriggerQuery::Ignore, &body) &&
            hit.normal.y > kFlatEnough && !Loose(hit)) {
            out.found = true;
            out.normal = hit.normal;
            out.seconds = t + kLookStep * hit.distance / length;
            return out;
        }
        p = next;
        v += g * kLookStep;
    }
    return out;
}

engine::DriveInput AirPilot::Steer(const engine::CarController& car, const Vec3& target) {
    const engine::Rigidbody& body = car.body();
    engine::Quat toLocal = glm::inverse(body.rotation());
    Vec3 n = toLocal * target;
    Vec3 w = toLocal * body.angularVelocity();
    // The turns about the car's side (+: nose down) and length (+: right side up) that bring
    // its up onto the target.
    float pitchError = std::atan2(n.z, n.y);
    float rollError = std::atan2(-n.x, n.y);
    const engine::CarTuning& tune = car.tuning();
    float accel = std::max(0.5f, tune.airTurn);
    float kp = kNaturalRate * kNaturalRate / accel;
    float kd = std::max(0.0f, 2 * kNaturalRate - tune.airDamping) / accel;
    float pitch = std::clamp(kp * pitchError - kd * w.x, -1.0f, 1.0f);
    float rollUp = std::clamp(kp * rollError - kd * w.z, -1.0f, 1.0f);
    engine::DriveInput in;
    in.throttle = std::max(0.0f, pitch);
    in.brake = std::max(0.0f, -pitch);
    in.steer = -rollUp;  // steering right turns the right side down
    return in;
}

engine::DriveInput AirPilot::Decide(const engine::CarController& car) {
    Landing landing = PredictLanding(car);
    Vec3 target = landing.found ? landing.normal : Vec3(0, 1, 0);
    // Rear wheels first, as a stunt driver comes down: the back takes the blow and the nose
    // settles after it, instead of the whole car slamming flat.
    Vec3 right = car.body().rotation() * Vec3(1, 0, 0);
    target = glm::angleAxis(glm::radians(-kNoseUp), right) * target;
    return Steer(car, target);
}

}  // namespace game
