/*
 * Puts cars into the world and remembers which one is the player's. Spawn instantiates a template,
 * applies the options and the chosen preset, and for a player car also sets the driver and links
 * the car's callbacks to the handlers held here. The player getters and commands reach that car
 * through a Ref and cope with there being none, while the preset index and player driver are kept
 * for later spawns.
 */
#include "engine/vehicle/VehicleSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarDriver.h"

namespace engine {

VehicleSystem& VehicleSystem::Current() {
    return Engine::Current().System<VehicleSystem>();
}

const std::vector<CarBehavior>& VehicleSystem::Behaviors() {
    // name, grip, steering, drift, stability
    static const std::vector<CarBehavior> presets = {
        {"Balanced", 1.0f, 1.0f, 1.0f, 1.0f},
        {"Grip", 1.2f, 0.9f, 0.4f, 1.2f},
        {"Drift", 0.9f, 1.15f, 2.0f, 0.9f},
        {"Stunt", 1.05f, 1.05f, 0.8f, 1.6f},
    };
    return presets;
}

CarController* VehicleSystem::Spawn(const Prefab& vehicle, const Vec3& position,
                                    const Quat& rotation, SpawnOptions options) {
    if (!vehicle) {
        Log::Error("Cannot spawn an empty vehicle template");
        return nullptr;
    }
    // A wheel that comes off must not knock against the car it left.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Wheel"),
                                  LayerMask::NameToLayer("Vehicle"));
    GameObject* go = Instantiate(vehicle, position, rotation);
    auto* car = go->GetComponentInChildren<CarController>(true);
    if (!car) {
        Log::Error("Vehicle template " + vehicle.name + " has no CarController");
        return nullptr;
    }
    car->engineRunning = options.engineRunning;
    car->canControl = options.controllable;
    car->ApplyBehavior(Behaviors()[behavior_]);
    // Other cars stop here: they have the flags and the preset, but get no driver or hooks from
    // this system and leave player_ as it was.
    if (!options.registerAsPlayer) return car;

    player_ = car;
    car->autopilot = car->autopilot || Application::autopilot;
    if (car->autopilot)
        car->driver = car->gameObject().AddComponent<CruiseDriver>();
    else
        car->driver = playerDriver_;
    // The hooks read the system's current handlers, so the game may set them at any time.
    car->onWheelStep = [this](CarController& c) {
        // Calling an empty std::function throws, so an unset handler is skipped. The captured this
        // means the system must outlive any call to these hooks.
        if (onWheelStep) onWheelStep(c);
    };
    car->onWheelLost = [this](CarController& c, int wheel) {
        if (onWheelLost) onWheelLost(c, wheel);
    };
    // With no handler this yields false, so nothing is vetoed.
    car->vetoReset = [this](CarController& c) { return vetoReset && vetoReset(c); };
    car->resetPlace = [this](CarController& c, Vec3& at, Vec3& forward, Vec3& up) {
        return resetPlace && resetPlace(c, at, forward, up);
    };
    // Comes last so that the handler meets a car with its driver and hooks in place.
    if (onPlayerSpawned) onPlayerSpawned(*car);
    return car;
}

GameObject* VehicleSystem::playerObject() const {
    return player_ ? &player_->gameObject() : nullptr;
}

Rigidbody* VehicleSystem::playerBody() const {
    return player_ ? player_->rigidbody() : nullptr;
}

std::vector<MeshCollider*> VehicleSystem::playerMeshColliders() const {
    return player_ ? player_->MeshColliders() : std::vector<MeshCollider*>{};
}

void VehicleSystem::SetPlayerControllable(bool on) {
    if (player_) player_->canControl = on;
}

bool VehicleSystem::playerControllable() const {
    return player_ && player_->canControl;
}

void VehicleSystem::SetCollisionParticles(bool on) {
    if (player_) player_->useCollisionParticles = on;
}

void VehicleSystem::StopPlayer() {
    if (player_) player_->Stop();
}

void VehicleSystem::ParkPlayer() {
    if (player_) player_->Park();
}

void VehicleSystem::RepairPlayer() {
    if (player_) player_->Repair();
}

bool VehicleSystem::SetBehavior(int index) {
    if (index < 0 || index >= int(Behaviors().size())) return false;
    // Stored even with no player car, since Spawn reads it for the next one. With four presets, -1
    // or 4 has already been turned away, leaving the old choice.
    behavior_ = index;
    if (player_) player_->ApplyBehavior(Behaviors()[index]);
    return true;
}

void VehicleSystem::SetPlayerDriver(CarDriver* driver) {
    playerDriver_ = driver;
    // An autopilot car keeps its own driver; the new one waits in playerDriver_ for the next
    // player spawn without autopilot.
    if (player_ && !player_->autopilot) player_->driver = playerDriver_;
}

}  // namespace engine
