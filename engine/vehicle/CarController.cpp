/*
 * Runs one car: each physics step it takes the commands, steers, and passes the wheels through
 * suspension, drive and skid before applying downforce or air control and checking for a reset.
 * These stages share the wheels vector and tuning_, which is derived from the stats and the
 * behaviour. Update and LateUpdate turn the resulting wheel state into spin, effects and wheel
 * poses. A hard collision detaches a wheel, and Repair puts it back.
 */
#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarDriver.h"
#include "engine/vehicle/DetachablePart.h"
#include "engine/vehicle/VehicleSystem.h"

namespace engine {

// Takes the first behaviour as the default, so that table must not be empty.
CarController::CarController() : behavior_(VehicleSystem::Behaviors()[0]) {}

void CarController::Awake() {
    body_ = GetComponent<Rigidbody>();
    RebuildTuning();
}

void CarController::Start() {
    // A second chance for a body added after Awake. If there is still none, FixedUpdate returns
    // without doing anything.
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (!body_) Log::Error("CarController on " + gameObject().name + " needs a Rigidbody");
    effects_.Attach(gameObject(), engineRunning);
    PlaceWheelVisuals();
}

void CarController::SetStats(const CarStats& s) {
    stats = s;
    RebuildTuning();
}

void CarController::ApplyBehavior(const CarBehavior& b) {
    behavior_ = b;
    RebuildTuning();
}

void CarController::RebuildTuning() {
    // tuning_ is a product of both inputs, so a change to either has to come through here;
    // assigning stats directly would leave the old tuning in force.
    tuning_ = MakeTuning(stats, behavior_);
}

float CarController::speed() const {
    if (!body_) return 0;
    // Signed speed along the nose: negative in reverse, and blind to sideways sliding. Facing +z
    // with velocity (3, 0, 4) gives 4, not 5.
    return glm::dot(body_->velocity(), body_->rotation() * Vec3(0, 0, 1));
}

bool CarController::AnyWheelGrounded() const {
    return GroundedWheelCount() > 0;
}

int CarController::GroundedWheelCount() const {
    return int(std::count_if(wheels.begin(), wheels.end(),
                             [](auto& w) { return w.attached && w.grounded; }));
}

int CarController::AttachedWheelCount() const {
    return int(std::count_if(wheels.begin(), wheels.end(), [](auto& w) { return w.attached; }));
}

bool CarController::IsOverturned() const {
    // The height of the car's up axis is the cosine of its tilt, so 0.3 means about 73 degrees: a
    // car leaning 60 degrees (0.5) is not overturned, one at 80 (0.17) is.
    return body_ && (body_->rotation() * Vec3(0, 1, 0)).y < 0.3f;
}

void CarController::Stop() {
    input.throttle = input.brake = input.steer = 0;
    input.handbrake = 1;
}

void CarController::Park() {
    // Unlike Stop, whose input an active driver overwrites on the next step, this flag makes
    // TakeCommands replace the input each step.
    parked_ = true;
    Stop();
}

void CarController::Repair() {
    for (CarWheel& w : wheels) {
        if (w.attached) continue;
        if (w.visual)
            if (auto* part = w.visual->gameObject().GetComponent<DetachablePart>())
                part->Reattach();
        w.attached = true;
        // Both values are set together, so the wheel returns fully extended and with no difference
        // between them to read as spring movement.
        w.compression = w.lastCompression = 0;
    }
    overturnedTime_ = 0;
}

void CarController::ResetCar() {
    if (!body_) return;
    Vec3 place, forward, up;
    // The callback's place is used when it returns true; otherwise the car is set upright where it
    // is.
    if (resetPlace && resetPlace(*this, place, forward, up)) {
        body_->SetVelocity(Vec3(0));
        body_->SetAngularVelocity(Vec3(0));
        transform().SetPositionAndRotation(place, math::LookRotation(forward, up));
        Physics::SyncTransforms();
        overturnedTime_ = 0;
        return;
    }
    Vec3 pos = body_->position();
    RaycastHit hit;
    // The ray starts 3 above the car and is 20 long, so it finds ground down to 17 below it. It
    // skips triggers and the car's own body; without a hit the current position stands.
    if (Physics::Raycast(pos + Vec3(0, 3, 0), Vec3(0, -1, 0), hit, 20, LayerMask::kAll,
                         TriggerQuery::Ignore, body_))
        pos = hit.point;
    Vec3 fwd = body_->rotation() * Vec3(0, 0, 1);
    // Flattening the heading drops pitch and roll. A car standing on its nose has no heading left,
    // so +z is used.
    fwd.y = 0;
    if (glm::length(fwd) < 1e-3f) fwd = Vec3(0, 0, 1);
    body_->SetVelocity(Vec3(0));
    body_->SetAngularVelocity(Vec3(0));
    transform().SetPositionAndRotation(pos + Vec3(0, 1.0f, 0), math::LookRotation(fwd));
    Physics::SyncTransforms();
    overturnedTime_ = 0;
}

void CarController::DetachWheel(int index) {
    if (index < 0 || index >= int(wheels.size()) || !wheels[index].attached) return;
    CarWheel& w = wheels[index];
    // Cleared before the callback runs, so the listener already sees the reduced wheel count, and
    // a second call for this wheel returns early.
    w.attached = false;
    w.grounded = false;
    if (w.visual)
        if (auto* part = w.visual->gameObject().GetComponent<DetachablePart>()) {
            Vec3 at = w.visual->position();
            // Thrown outwards and upwards in the car's own axes, on top of the velocity the body
            // has at the wheel.
            Vec3 out = body_->rotation() * Vec3(w.mount.x > 0 ? 3.0f : -3.0f, 2.0f, 0);
            part->Detach(body_->GetPointVelocity(at) + out, body_->angularVelocity());
        }
    if (onWheelLost) onWheelLost(*this, index);
}

std::vector<MeshCollider*> CarController::MeshColliders() const {
    return gameObject().GetComponentsInChildren<MeshCollider>(true);
}

void CarController::TakeCommands(float dt) {
    // Without an active driver the input stays as it was last set.
    if (CarDriver* d = driver.Get(); d && d->isActiveAndEnabled()) d->Drive(*this, input, dt);
    input = input.Clamped();
    if (parked_) {
        // The pedal while rolling forwards on the ground, the handbrake once stopped: in the air
        // the pedal would lift the nose, held at a standstill it backs the car up, and the
        // handbrake at speed would swing the tail round.
        input = DriveInput{};
        bool rolling = AnyWheelGrounded() && speed() > 0.5f;
        input.brake = rolling ? 1.0f : 0.0f;
        input.handbrake = rolling ? 0.0f : 1.0f;
    }
    // Called after clamping and parking, so it is handed the values the car is about to use.
    if (onCommands) onCommands(*this, input);
    if (input.reset) {
        // Cleared first, so one request gives one reset.
        input.reset = false;
        ResetCar();
    }
}

void CarController::StepSteering(float dt) {
    // The steering moves by a limited amount per step: at a steerSpeed of 5 and 0.02 s steps that
    // is 0.1, ten steps from centre to full lock. The angle shrinks with speed, so a maxSteer of
    // 30 and a minSteer of 10 give 20 at half the top speed.
    steerSmoothed_ = math::MoveTowards(steerSmoothed_, input.steer, tuning_.steerSpeed * dt);
    float s = math::Clamp01(std::abs(speed()) / tuning_.topSpeed);
    float angle = math::Lerp(tuning_.maxSteer, tuning_.minSteer, s);
    for (CarWheel& w : wheels) w.steerAngle = w.steers ? steerSmoothed_ * angle : 0;
}

void CarController::StepReset(float dt) {
    bool stuck = IsOverturned() && glm::length(body_->velocity()) < 1.5f;
    // The time must be unbroken: one step upright, or moving at 1.5 or more, starts it again.
    if (!stuck) {
        overturnedTime_ = 0;
        return;
    }
    overturnedTime_ += dt;
    if (overturnedTime_ < resetDelay) return;
    // The timer keeps its value during a veto, so the reset follows on the first step the veto is
    // lifted.
    if (vetoReset && vetoReset(*this)) return;  // asked again each step while it holds
    ResetCar();
}

void CarController::FixedUpdate() {
    if (!body_) return;
    float dt = Time::fixedDeltaTime();
    // Comes first so that steering and the wheel stages work with this step's commands.
    TakeCommands(dt);
    float throttle = engineRunning ? input.throttle : 0.0f;
    StepSteering(dt);
    suspension_.Step(*body_, wheels, tuning_, dt);
    drive_.Step(*body_, wheels, tuning_, throttle, input.brake, input.handbrake, engineRunning, dt);
    skid_.Step(*body_, wheels, tuning_, input.handbrake, dt);

    StepAir(dt);
    if (onWheelStep) onWheelStep(*this);
    StepReset(dt);
}

void CarController::StepAir(float) {
    Vec3 up = body_->rotation() * Vec3(0, 1, 0);
    if (AnyWheelGrounded()) {
        float v = glm::length(body_->velocity());
        float r = v / tuning_.topSpeed;
        // Presses along the car's own down axis and grows with the square of the speed: half the
        // top speed gives a quarter of the full downforce.
        body_->AddForce(-up * (body_->mass() * math::Gravity * tuning_.downforce * r * r));
        return;
    }
    // In the air the driving controls turn the car about its own axes and nothing levels it:
    // landing on the wheels is the driver's doing. A light damping keeps a turn from running on
    // for ever once the keys are let go.
    Vec3 right = body_->rotation() * Vec3(1, 0, 0);
    Vec3 forward = body_->rotation() * Vec3(0, 0, 1);
    AirTurn turn = AirTurnOf(input);
    // Positive pitch lowers the nose, positive roll lowers the right side and positive yaw turns
    // the nose right.
    Vec3 command = right * turn.pitch - forward * turn.roll + up * turn.yaw;
    // Damping bounds the turn rate: with airTurn 6 and airDamping 2, a fully held control settles
    // at 3 rad/s, where the two terms cancel.
    Vec3 torque = command * tuning_.airTurn - body_->angularVelocity() * tuning_.airDamping;
    body_->AddTorque(torque, ForceMode::Acceleration);
}

CarController::AirTurn CarController::AirTurnOf(const DriveInput& in) {
    AirTurn t;
    t.pitch = in.throttle - in.brake;
    // The handbrake switches steering from rolling to yawing; the other one stays at its default.
    bool spin = in.handbrake >= 0.5f;
    (spin ? t.yaw : t.roll) = in.steer;
    return t;
}

void CruiseDriver::Drive(const CarController& car, DriveInput& input, float) {
    input = DriveInput{};
    if (car.AnyWheelGrounded() || !car.rigidbody()) {
        input.throttle = throttle;
        return;
    }
    // A spring towards level on the pitch (+: nose down) and the roll (+: right side up).
    Quat toLocal = glm::inverse(car.body().rotation());
    // World up in car axes is (0, 1, 0) when level. A raised nose makes z positive, a raised right
    // side makes x positive.
    Vec3 up = toLocal * Vec3(0, 1, 0);
    Vec3 w = toLocal * car.body().angularVelocity();
    // StepAir multiplies the command by airTurn, so dividing here gives the same stiffness of 16
    // and damping of 8 on different cars until the clamp bites. With airTurn 8, a nose 15 degrees
    // up (0.26 rad) and no turning asks for 2 * 0.26 = 0.52 throttle.
    float k = 16 / std::max(0.5f, car.tuning().airTurn),
          d = 8 / std::max(0.5f, car.tuning().airTurn);
    float pitch = std::clamp(k * std::atan2(up.z, up.y) - d * w.x, -1.0f, 1.0f);
    float rollUp = std::clamp(k * std::atan2(-up.x, up.y) - d * w.z, -1.0f, 1.0f);
    input.throttle = std::max(0.0f, pitch);
    input.brake = std::max(0.0f, -pitch);
    // Negated because AirTurnOf's positive steer lowers the right side.
    input.steer = -rollUp;
}

void CarController::Update() {
    float dt = Time::deltaTime();
    for (CarWheel& w : wheels) {
        // A wheel off the ground loses half its rate per second; the floor at 0 keeps a frame
        // longer than 2 s from reversing it.
        if (!w.grounded) w.spinRate *= std::max(0.0f, 1 - dt * 0.5f);
        w.spin = math::Repeat(w.spin + w.spinRate * dt, 360.0f);
    }
    effects_.Frame(drive_.rpm, engineRunning ? input.throttle : 0, tuning_.maxRpm, engineRunning);
}

void CarController::LateUpdate() {
    PlaceWheelVisuals();
}

void CarController::PlaceWheelVisuals() {
    for (CarWheel& w : wheels) {
        // A detached wheel is skipped, or it would be pulled back to its mount.
        if (!w.visual || !w.attached) continue;
        // Compression 1 puts the wheel at its mount, 0 a full travel below: 0.4 with a travel of
        // 0.35 drops it 0.21.
        float drop = (1 - w.compression) * w.suspensionTravel;
        w.visual->SetLocalPosition(w.mount - Vec3(0, drop, 0));
        w.visual->SetLocalRotation(math::Euler(w.spin, w.steerAngle, 0));
    }
}

void CarController::OnCollisionEnter(const Collision& c) {
    if (!body_ || c.contacts.empty()) return;
    const ContactPoint& p = c.contacts[0];
    // The part of the speed along the contact normal, so a fast scrape along a wall counts for
    // little.
    float impact = std::abs(glm::dot(c.relativeVelocity, p.normal));
    if (impact >= sparkSpeed) effects_.Impact(p.point, p.normal, impact, useCollisionParticles);
    if (impact < wheelBreakSpeed) return;
    // The wheel nearest the blow comes off.
    int nearest = -1;
    float best = 1e9f;
    for (int i = 0; i < int(wheels.size()); ++i) {
        // Lost wheels are passed over, so a later blow takes the nearest remaining one; with none
        // left, nearest stays -1.
        if (!wheels[i].attached) continue;
        float d = glm::length(transform().TransformPoint(wheels[i].mount) - p.point);
        if (d < best) best = d, nearest = i;
    }
    if (nearest >= 0) DetachWheel(nearest);
}

}  // namespace engine
