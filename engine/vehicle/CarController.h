#pragma once
// A raycast-suspension car on its Rigidbody. Catalogue stats (0..100) shape top speed
// (`speed`), engine torque (`power`), braking (`brake`) and rear grip (`drift`). Simulation
// runs in the fixed step; wheel models and sound follow per frame.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/vehicle/CarParts.h"
#include "engine/vehicle/DriveInput.h"

namespace engine {

class Rigidbody;
class MeshCollider;
struct Collision;

struct CarStats {
    int speed = 50;
    int power = 50;
    int brake = 50;
    int drift = 50;
};

// Handling derived from the stats and the behaviour preset.
struct CarTuning {
    float topSpeed = 40;   // units per second
    float driveAccel = 9;  // at low speed, units per second squared
    float brakeDecel = 12;
    float reverseSpeed = 8;
    float frontGrip = 1.6f;  // friction coefficient
    float rearGrip = 1.6f;
    float handbrakeGrip = 0.45f;  // rear grip factor with the handbrake on
    float springRate = 0;         // per wheel, newtons per unit; 0 = from mass
    float damping = 0;            // per wheel; 0 = from mass
    float antiRoll = 0.6f;        // share of the spring rate
    float maxSteer = 34;          // degrees at standstill
    float minSteer = 9;           // degrees at top speed
    float steerSpeed = 6;         // input units per second
    float airControl = 2.5f;      // righting torque in the air, per unit mass
    float downforce = 0.6f;       // per unit speed squared, fraction of mass
    float maxRpm = 7000;
};

// Behaviour presets chosen by index (see VehicleSystem::SetBehavior).
struct CarBehavior {
    const char* name;
    float gripScale;
    float steerScale;
    float driftScale;
    float stability;  // scales air control and anti-roll
};

class CarController : public Component {
  public:
    CarController();

    CarStats stats;
    std::vector<CarWheel> wheels;

    // Driver inputs, written by the controls or by the game.
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;

    bool canControl = true;  // the player's controls drive the car
    bool engineRunning = true;
    bool useCollisionParticles = true;
    bool autopilot = false;  // steady throttle straight ahead

    float wheelBreakSpeed = 22;  // impact speed that knocks a wheel off
    float sparkSpeed = 4;        // impact speed that throws sparks
    float resetDelay = 3;        // seconds overturned and nearly stopped before a reset

    // Per-car hooks (the vehicle system installs the game's on player cars).
    std::function<void(CarController&)> onWheelStep;  // after each wheel update
    std::function<void(CarController&, int wheel)> onWheelLost;
    std::function<bool(CarController&)> vetoReset;  // true keeps the car as it is
    // With `autopilot` on, the driver that fills the inputs each step instead of the steady
    // throttle; returning false leaves the inputs as they are (e.g. while control is off).
    std::function<bool(CarController&, DriveInput&)> autopilotDriver;

    Rigidbody& body() const { return *body_; }
    Rigidbody* rigidbody() const { return body_; }
    const CarTuning& tuning() const { return tuning_; }
    void SetStats(const CarStats& s);
    void ApplyBehavior(const CarBehavior& behavior);

    float speed() const;  // units per second along the car's forward axis
    float speedKmh() const { return speed() * 3.6f; }
    float engineRpm() const { return drive_.rpm; }
    bool AnyWheelGrounded() const;
    int GroundedWheelCount() const;
    int AttachedWheelCount() const;
    bool IsOverturned() const;

    // Throttle, brake and steering to 0, handbrake to 1.
    void Stop();
    // Puts lost wheels back and clears damage.
    void Repair();
    // Upright at the current spot, at rest.
    void ResetCar();
    // Knocks wheel `index` off; it becomes its own body.
    void DetachWheel(int index);

    const CarEffects& effects() const { return effects_; }
    CarEffects& effects() { return effects_; }
    std::vector<MeshCollider*> MeshColliders() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    void RebuildTuning();
    void ReadControls();
    void StepSteering(float dt);
    void StepReset(float dt);
    void PlaceWheelVisuals();

    Rigidbody* body_ = nullptr;
    CarSuspension suspension_;
    CarDrive drive_;
    CarSkid skid_;
    CarEffects effects_;
    CarTuning tuning_;
    CarBehavior behavior_;
    float steerSmoothed_ = 0;
    float overturnedTime_ = 0;
};

}  // namespace engine
