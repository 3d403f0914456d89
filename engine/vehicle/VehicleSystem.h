#pragma once
// The vehicle package's front door: the vehicle list in catalogue order, spawning, the player
// car and who drives it, behaviour presets. (The on-screen controls and the mobile control
// schemes are the controls layer's DrivingControls.)
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {

class CarController;
class CarDriver;
class GameObject;
class MeshCollider;
class Rigidbody;
struct CarBehavior;

struct SpawnOptions {
    bool registerAsPlayer = true;
    bool controllable = true;
    bool engineRunning = true;
};

class VehicleSystem : public EngineSystem {
  public:
    // The running engine's vehicle system.
    static VehicleSystem& Current();

    // Spawnable templates in catalogue order (the garage's roster order).
    std::vector<Prefab> vehicles;

    CarController* Spawn(const Prefab& vehicle, const Vec3& position, const Quat& rotation,
                         SpawnOptions options = {});

    // The player car; null when none is alive.
    CarController* playerCar() const { return player_.Get(); }
    GameObject* playerObject() const;
    Rigidbody* playerBody() const;
    std::vector<MeshCollider*> playerMeshColliders() const;
    void SetPlayerControllable(bool on);
    bool playerControllable() const;
    void SetCollisionParticles(bool on);

    // Throttle, brake and steer 0, handbrake 1.
    void StopPlayer();
    // Brakes to a standstill and holds it there, whatever the driver says (see Park).
    void ParkPlayer();
    void RepairPlayer();

    // Behaviour presets: at least four, chosen by index; other values do nothing.
    static const std::vector<CarBehavior>& Behaviors();
    bool SetBehavior(int index);
    int behaviorIndex() const { return behavior_; }

    // The driver every player car gets that is not on autopilot (the player's devices); also
    // handed to the current player car. An autopilot car starts with a steady cruise until a
    // route driver takes it (see CarDriver).
    void SetPlayerDriver(CarDriver* driver);
    CarDriver* playerDriver() const { return playerDriver_.Get(); }

    // Game hooks, read by every player car at the moment they apply (set them at any time):
    // a new player car (point the camera at its body); after each physics step's wheel
    // update (set the body's drag); a wheel came off (show the repair prompt); an overturned,
    // nearly stopped car is about to be reset (return true to keep it as it is).
    std::function<void(CarController&)> onPlayerSpawned;
    std::function<void(CarController&)> onWheelStep;
    std::function<void(CarController&, int wheel)> onWheelLost;
    std::function<bool(CarController&)> vetoReset;
    // Where a reset puts the player car (see CarController::resetPlace).
    std::function<bool(CarController&, Vec3&, Vec3&, Vec3&)> resetPlace;

  private:
    Ref<CarController> player_;
    Ref<CarDriver> playerDriver_;
    int behavior_ = 0;
};

}  // namespace engine
