#include "engine/vehicle/CarParts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/CarController.h"

namespace engine {
namespace {

float SpringRate(const Rigidbody& body, const CarWheel& w, const CarTuning& t, int wheels) {
    if (t.springRate > 0) return t.springRate;
    // Sits at about 40 % of its travel under the car's weight.
    return body.mass() * math::Gravity / float(std::max(1, wheels)) / (w.suspensionTravel * 0.4f);
}

float Damping(const Rigidbody& body, float k, const CarTuning& t, int wheels) {
    if (t.damping > 0) return t.damping;
    float m = body.mass() / float(std::max(1, wheels));
    return 2.0f * 0.45f * std::sqrt(k * m);  // a little under critical: firm, not dead
}

int AttachedCount(const std::vector<CarWheel>& wheels) {
    return int(std::count_if(wheels.begin(), wheels.end(), [](auto& w) { return w.attached; }));
}

int GroundedCount(const std::vector<CarWheel>& wheels) {
    return int(std::count_if(wheels.begin(), wheels.end(),
                             [](auto& w) { return w.attached && w.grounded; }));
}

}  // namespace

void CarSuspension::Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& t,
                         float dt) {
    Quat rot = body.rotation();
    Vec3 pos = body.position();
    Vec3 up = rot * Vec3(0, 1, 0);
    int count = std::max(1, AttachedCount(wheels));
    for (CarWheel& w : wheels) {
        w.lastCompression = w.compression;
        w.grounded = false;
        w.load = 0;
        if (!w.attached) {
            w.compression = 0;
            continue;
        }
        Vec3 origin = pos + rot * w.mount;
        RaycastHit hit{};
        float reach = w.suspensionTravel + w.radius;
        // A car dropping fast covers more than its wheel's reach in a step: the ray starts as far
        // above the mount as the mount falls in one, so the wheel meets the ground before the
        // chassis does.
        float lead = std::max(0.0f, -glm::dot(body.GetPointVelocity(origin), up) * dt);
        if (Physics::Raycast(origin + up * lead, -up, hit, reach + lead, LayerMask::kAll,
                             TriggerQuery::Ignore, &body)) {
            hit.distance -= lead;
            float spring = hit.distance - w.radius;
            w.compression = math::Clamp01(1.0f - spring / w.suspensionTravel);
            w.grounded = true;
            w.contactPoint = hit.point;
            w.contactNormal = hit.normal;
        } else {
            w.compression = 0;
        }
        if (!w.grounded) continue;
        float k = SpringRate(body, w, t, count);
        float c = Damping(body, k, t, count);
        float speed = (w.compression - w.lastCompression) * w.suspensionTravel / dt;
        float force = std::max(0.0f, k * w.compression * w.suspensionTravel + c * speed);
        // Bottoming out: a stiff bump stop instead of the chassis hitting the road.
        if (w.compression > 0.95f) force += k * 4 * (w.compression - 0.95f) * w.suspensionTravel;
        w.load = force;
        body.AddForceAtPosition(up * force, origin);
        // Fully compressed the suspension is solid: a hard landing stops at the wheel
        // instead of slamming the chassis into the road.
        if (hit.distance <= w.radius) {
            float vn = glm::dot(body.GetPointVelocity(origin), up);
            if (vn < 0) {
                float m = body.mass() / float(count);
                body.AddForceAtPosition(up * (-vn * m), origin, ForceMode::Impulse);
                w.load = std::max(w.load, -vn * m / dt);
            }
        }
    }
    // Anti-roll: each axle resists a difference between its two sides.
    for (size_t i = 0; i + 1 < wheels.size(); i += 2) {
        CarWheel& l = wheels[i];
        CarWheel& r = wheels[i + 1];
        if (!l.attached || !r.attached) continue;
        float k = SpringRate(body, l, t, count) * t.antiRoll;
        float f = (l.compression - r.compression) * l.suspensionTravel * k;
        // The more compressed side is held up, the other pulled down.
        if (l.grounded) body.AddForceAtPosition(up * f, pos + rot * l.mount);
        if (r.grounded) body.AddForceAtPosition(up * -f, pos + rot * r.mount);
    }
}

void CarDrive::Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& t,
                    float throttle, float brake, float handbrake, bool engineOn, float dt) {
    Vec3 forward = body.rotation() * Vec3(0, 0, 1);
    float vf = glm::dot(body.velocity(), forward);
    float mass = body.mass();
    int driven = 0, grounded = GroundedCount(wheels);
    for (const CarWheel& w : wheels)
        if (w.attached && w.grounded && w.driven) ++driven;

    float engineForce = 0;
    if (!engineOn) {
        throttle = 0;  // brakes still work; nothing drives
    } else if (throttle > 0 && vf > -0.5f) {
        float r = std::max(0.0f, vf) / t.topSpeed;
        engineForce = mass * t.driveAccel * throttle * std::max(0.0f, 1 - r * r);
    } else if (brake > 0 && vf < 0.5f) {
        // Held brake at a standstill backs the car up.
        float r = std::max(0.0f, -vf) / t.reverseSpeed;
        engineForce = -mass * t.driveAccel * 0.6f * brake * std::max(0.0f, 1 - r * r);
    } else if (throttle > 0) {
        engineForce = mass * t.brakeDecel * throttle;  // rolling backwards: stop first
    }
    float brakeForce = (brake > 0 && vf >= 0.5f) ? mass * t.brakeDecel * brake : 0;

    for (CarWheel& w : wheels) {
        w.driveForce = 0;
        if (!w.attached || !w.grounded) continue;
        if (driven > 0 && w.driven) w.driveForce += engineForce / float(driven);
        float share = mass / float(std::max(1, grounded));
        Vec3 along = body.rotation() * math::Euler(0, w.steerAngle, 0) * Vec3(0, 0, 1);
        float vw = glm::dot(body.GetPointVelocity(w.contactPoint), along);
        // Brakes oppose the tyre's own rolling speed and never push it backwards.
        float stop = share * std::abs(vw) / dt;
        float b = brakeForce / float(std::max(1, grounded));
        if (w.rear && handbrake > 0) b += mass * t.brakeDecel * 0.5f * handbrake;
        b = std::min(b, stop);
        w.driveForce -= math::Sign(vw) * b;
        // A little rolling resistance keeps a coasting car from rolling for ever.
        if (throttle <= 0) w.driveForce -= math::Sign(vw) * std::min(share * 0.15f, stop);
    }

    // Five virtual gears: the revolutions climb through each band of the speed range.
    static constexpr float kBands[] = {0.18f, 0.38f, 0.58f, 0.78f, 1.0f};
    float s = std::abs(vf) / t.topSpeed;
    int g = 0;
    while (g < 4 && s > kBands[g]) ++g;
    float lo = g == 0 ? 0 : kBands[g - 1];
    float inBand = math::InverseLerp(lo, kBands[g], s);
    float idle = 900;
    float target = idle + (t.maxRpm - idle) * std::max(inBand, grounded ? 0.0f : throttle);
    if (!grounded) target = idle + (t.maxRpm - idle) * throttle;
    gear = g + 1;
    rpm = math::Lerp(rpm, target, std::min(1.0f, dt * 8));
}

void CarSkid::Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& t,
                   float handbrake, float dt) {
    Quat rot = body.rotation();
    Vec3 up = rot * Vec3(0, 1, 0);
    Vec3 com = body.worldCenterOfMass();
    int grounded = GroundedCount(wheels);
    float share = body.mass() / float(std::max(1, grounded));
    drifting = false;
    for (CarWheel& w : wheels) {
        w.slip = 0;
        if (!w.attached || !w.grounded) continue;
        Quat steer = rot * math::Euler(0, w.steerAngle, 0);
        Vec3 n = w.contactNormal;
        Vec3 fwd = math::Normalized(math::ProjectOnPlane(steer * Vec3(0, 0, 1), n));
        Vec3 side = math::Normalized(math::ProjectOnPlane(steer * Vec3(1, 0, 0), n));
        Vec3 v = body.GetPointVelocity(w.contactPoint);
        float vLat = glm::dot(v, side);
        float grip = w.rear ? t.rearGrip : t.frontGrip;
        if (w.rear && handbrake > 0) grip *= math::Lerp(1.0f, t.handbrakeGrip, handbrake);
        float lat = -vLat * share / dt * 0.8f;
        float lon = w.driveForce;
        float limit = grip * w.load;
        float total = std::sqrt(lat * lat + lon * lon);
        if (total > limit && total > 0) {
            // Beyond the tyre's grip it slides: the force drops a little, as rubber does.
            float k = limit / total * 0.92f;
            lat *= k;
            lon *= k;
            w.slip = std::abs(vLat);
            if (w.rear && w.slip > 2) drifting = true;
        }
        // Tyre forces act at axle height near the centre of mass, so hard cornering leans
        // the car without tipping it.
        Vec3 at = w.contactPoint + up * (glm::dot(com - w.contactPoint, up) * 0.7f);
        body.AddForceAtPosition(side * lat + fwd * lon, at);
        w.spinRate = glm::dot(v, fwd) / w.radius * math::Rad2Deg;
    }
}

void CarEffects::Attach(GameObject& car, bool engineRunning) {
    GameObject* fx = GameObject::Create("Effects", &car.transform());
    auto* voice = fx->AddComponent<AudioSource>();
    voice->clip = AudioClip::EngineTone();
    voice->loop = true;
    voice->volume = 0.5f;
    if (engineRunning) voice->Play();
    engine_ = voice;
    ParticleSystem* ps = ParticleSystem::CreatePreset(ParticlePreset::Sparks, &fx->transform());
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->Stop(true);
    sparks_ = ps;
}

void CarEffects::Frame(float rpm, float throttle, float maxRpm, bool engineRunning) {
    enginePitch = 0.7f + 1.3f * math::Clamp01(rpm / maxRpm);
    float volume = 0.4f + 0.6f * throttle;
    if (engine_) {
        if (engineRunning && !engine_->isPlaying()) engine_->Play();
        if (!engineRunning && engine_->isPlaying()) engine_->Stop();
        engine_->pitch = enginePitch;
        engine_->volume = 0.4f * volume;
    }
    if (engineSound) engineSound(enginePitch, volume);
}

void CarEffects::Impact(const Vec3& point, const Vec3& normal, float speed, bool particlesOn) {
    if (!particlesOn) return;
    ++sparkCount;
    if (sparks_) {
        sparks_->transform().SetPositionAndRotation(point, math::LookRotation(normal));
        sparks_->Emit(std::clamp(int(speed * 2), 6, 60));
    }
    if (sparks) sparks(point, normal, speed);
}

}  // namespace engine
