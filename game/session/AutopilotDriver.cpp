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
constexpr int kSettleSteps = 20;  // fixed steps after a landing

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
    if (table_.size() < 2) return in;
    const engine::Transform& t = c.transform();
    Vec3 pos = t.position();
    float s = Progress(pos);
    lastProgress_ = s;
    if (!c.AnyWheelGrounded()) {
        settle_ = kSettleSteps;
        return AirPilot::Decide(c);
    }
    if (settle_ > 0) --settle_;
    float v = c.speed();

    // Target speed: the hint passed last, lowered early enough for a slower one ahead (a
    // launch is never braked for below its own speed; above it, the lip decides).
    const float scale = variant.speedScale;
    float target = kDefaultSpeed * scale;
    bool launch = false;
    float stretchEnd = float(table_.size() - 1) * table_.step();
    const auto& hints = settings.hints;
    for (const LevelSpeedHint& h : hints)
        if (h.at <= s) target = h.speed * scale, launch = h.launch;
    for (const LevelSpeedHint& h : hints)
        if (h.at > s) stretchEnd = std::min(stretchEnd, h.at);
    float decel = std::max(4.0f, c.tuning().brakeDecel * 0.6f);
    for (const LevelSpeedHint& h : hints) {
        float speed = h.speed * scale;
        if (h.at <= s || speed >= target || h.launch) continue;
        float room = h.at - s;
        float allowed = std::sqrt(speed * speed + 2 * decel * room);
        target = std::min(target, allowed);
    }

    // Steer at a point ahead on the line, offset to the right by the lateral offset.
    float ahead = settings.lookAhead + std::abs(v) * 0.35f;
    float sa = std::min(s + ahead, float(table_.size() - 1) * table_.step());
    size_t ia = std::min(table_.size() - 2, size_t(sa / table_.step()));
    Vec3 along = table_[ia + 1] - table_[ia];
    Vec3 aim = table_[ia] + along * std::clamp(sa / table_.step() - float(ia), 0.0f, 1.0f);
    float offset = settings.lateralOffset + variant.lineShift;
    if (offset != 0 && glm::length(along) > 1e-4f) {
        Vec3 right = glm::cross(Vec3(0, 1, 0), glm::normalize(along));
        if (glm::length(right) > 1e-4f) aim += glm::normalize(right) * offset;
    }
    Vec3 local = t.InverseTransformDirection(aim - pos);
    float angle = glm::degrees(std::atan2(local.x, std::max(0.1f, local.z)));
    const engine::CarTuning& tune = c.tuning();
    float frac = std::clamp(std::abs(v) / tune.topSpeed, 0.0f, 1.0f);
    float maxAngle = tune.maxSteer + (tune.minSteer - tune.maxSteer) * frac;
    in.steer = std::clamp(angle / std::max(1.0f, maxAngle), -1.0f, 1.0f);

    float error = target - v;
    if (error > 0) {
        in.throttle = std::clamp(0.35f + error * 0.25f, 0.0f, 1.0f);
    } else if (launch) {
        // Above the launch speed the lip decides. Down the drop and through the valley the car
        // may carry what the climb to the lip will take back, and a little more (the valley
        // takes some); on the climb it is braked when it would reach the lip faster than the
        // launch speed and driven when it would get there slower.
        Lip lip = LipAhead(s, v, stretchEnd);
        if (!lip.climbing) {
            float carry = std::sqrt(target * target + 2 * engine::math::Gravity * lip.climb) + 3;
            if (v > carry) in.brake = std::clamp((v - carry) * 0.3f, 0.0f, 1.0f);
        } else if (lip.speed > target + 0.5f) {
            in.brake = std::clamp((lip.speed - target) * 0.3f, 0.0f, 1.0f);
        } else if (lip.speed < target) {
            in.throttle = std::clamp((target - lip.speed) * 0.5f, 0.3f, 1.0f);
        }
    } else if (error < -1.5f && v > 1) {
        in.brake = std::clamp(-error * 0.2f, 0.0f, 1.0f);
    } else {
        in.throttle = std::clamp(0.3f + error * 0.2f, 0.0f, 0.3f);
    }
    // Just down from a jump, with the springs still taking the blow, the brakes and a sharp
    // turn would slew the car round: it rolls straight on until it has settled.
    if (settle_ > 0) {
        in.brake = 0;
        in.steer *= 0.3f;
    }
    return in;
}

AutopilotDriver::Lip AutopilotDriver::LipAhead(float s, float v, float end) const {
    // The lip is the top of the last climb before the stretch ends (the kicker of a jump, the
    // end of a ramp level's run-out).
    size_t from = std::min(table_.size() - 1, size_t(std::max(0.0f, s) / table_.step()));
    size_t to = std::min(table_.size() - 1, size_t(std::max(0.0f, end) / table_.step()));
    size_t lip = to;
    for (size_t i = to; i > from; --i)
        if (table_[i].y > table_[i - 1].y + 0.01f * table_.step()) {
            lip = i;
            break;
        }
    float lowest = table_[from].y;
    for (size_t i = from; i < lip; ++i) lowest = std::min(lowest, table_[i].y);
    Lip out;
    out.climbing = from + 1 < table_.size() && table_[from + 1].y > table_[from].y;
    out.climb = std::max(0.0f, table_[lip].y - lowest);
    // On the climb what the car keeps is what gravity leaves it (the road takes little more).
    float v2 = v * v - 2 * engine::math::Gravity * (table_[lip].y - table_[from].y);
    out.speed = std::sqrt(std::max(0.0f, v2));
    return out;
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
