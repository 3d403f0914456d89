#pragma once
// The vehicle package's front door: the vehicle list in catalogue order, spawning, the player
// car and its inputs, behaviour presets, mobile control schemes and the player canvas.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {

class CarController;
class GameObject;
class MeshCollider;
class PlayerCanvas;
class Rigidbody;
struct CarBehavior;

enum class MobileControlScheme { Buttons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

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
    void RepairPlayer();

    // Behaviour presets: at least four, chosen by index; other values do nothing.
    static const std::vector<CarBehavior>& Behaviors();
    bool SetBehavior(int index);
    int behaviorIndex() const { return behavior_; }

    // 0 buttons, 1 tilt (mouse x on desktop), 2 steering wheel, 3 joystick; others do nothing.
    bool SetMobileController(int index);
    MobileControlScheme mobileController() const { return scheme_; }

    // Game hooks, read by every player car at the moment they apply (set them at any time):
    // a new player car (point the camera at its body); after each physics step's wheel
    // update (set the body's drag); a wheel came off (show the repair prompt); an overturned,
    // nearly stopped car is about to be reset (return true to keep it as it is).
    std::function<void(CarController&)> onPlayerSpawned;
    std::function<void(CarController&)> onWheelStep;
    std::function<void(CarController&, int wheel)> onWheelLost;
    std::function<bool(CarController&)> vetoReset;

    // The on-screen driving canvas, when the scene has one.
    PlayerCanvas* canvas() const { return canvas_.Get(); }
    void SetCanvas(PlayerCanvas* canvas);

    void BeforeSceneUnload() override;

  private:
    Ref<CarController> player_;
    Ref<PlayerCanvas> canvas_;
    int behavior_ = 0;
    MobileControlScheme scheme_ = MobileControlScheme::Buttons;
};

}  // namespace engine
