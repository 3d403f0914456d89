#pragma once
// A raycast-suspension car on its Rigidbody. Catalogue stats (0..100) shape top speed
// (`speed`), engine torque (`power`), braking (`brake`) and rear grip (`drift`). Simulation
// runs in the fixed step; wheel models and sound follow per frame. The car reads no device: its
// driver (see CarDriver) hands it its commands at the start of each fixed step.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/DriveInput.h"
#include "engine/vehicle/CarParts.h"
#include "engine/vehicle/CarTuning.h"

namespace engine {

class Rigidbody;
class MeshCollider;
class CarDriver;
struct Collision;

class CarController : public Component {
  public:
    CarController();

    CarStats stats;
    std::vector<CarWheel> wheels;

    // The commands in force: written by `driver` at the start of each fixed step, or by the
    // game and tests directly when the car has no driver (or its driver leaves them).
    DriveInput input;
    Ref<CarDriver> driver;

    bool canControl = true;  // the player (or the autopilot in the player's place) may drive
    bool engineRunning = true;
    bool useCollisionParticles = true;
    bool autopilot = false;  // driven by the autopilot instead of the player's devices

    float wheelBreakSpeed = 22;  // impact speed that knocks a wheel off
    float sparkSpeed = 4;        // impact speed that throws sparks
    float resetDelay = 3;        // seconds overturned and nearly stopped before a reset

    // Per-car hooks (the vehicle system installs the game's on player cars).
    std::function<void(CarController&)> onWheelStep;  // after each wheel update
    std::function<void(CarController&, int wheel)> onWheelLost;
    std::function<bool(CarController&)> vetoReset;  // true keeps the car as it is
    // Where a reset puts the car (position over the road, forward, up); false leaves it to
    // the car: upright where it is, facing its own way.
    std::function<bool(CarController&, Vec3& position, Vec3& forward, Vec3& up)> resetPlace;
    // The commands each fixed step takes, once its driver has written them (a run recorder).
    std::function<void(const CarController&, const DriveInput&)> onCommands;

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

    // How the commands turn a car in the air, each -1..1 about the car's own axes: `pitch` noses
    // it down (throttle) or up (brake), `roll` turns it right side down (steering), `yaw` turns
    // the nose right (steering with the handbrake held).
    struct AirTurn {
        float pitch = 0, roll = 0, yaw = 0;
    };
    static AirTurn AirTurnOf(const DriveInput& input);

    // Throttle, brake and steering to 0, handbrake to 1.
    void Stop();
    // The run is over: from now on, whatever its driver says, the car brakes to a standstill
    // without throttle or steering, and the handbrake holds it there.
    void Park();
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
    void TakeCommands(float dt);
    void StepAir(float dt);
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
    bool parked_ = false;
};

}  // namespace engine
