#include "game/session/GameManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/controls/DrivingControls.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DetachablePart.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/audio/Volumes.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/session/CourseProgress.h"
#include "game/session/LevelDefinition.h"
#include "game/session/RampDistanceRecord.h"
#include "game/session/TrackLevel.h"
#include "game/session/UIManager.h"
#include "game/session/WallGlance.h"

namespace game {
namespace {

// A delayed action on the manager: one routine per call, on scaled time counted in fixed steps
// (the win stages act on the car, so they fall on the same step at any frame rate).
engine::Routine RunAfter(float delay, std::function<void()> action) {
    co_await engine::WaitForFixedSeconds(delay);
    if (action) action();
}

UserData& Profile() {
    if (!UserData::current) UserData::current = std::make_unique<UserData>();
    return *UserData::current;
}

}  // namespace

void GameManager::Awake() {
    Instance = this;
    AdManager::Instance()->SetBannerVisibility(true);
    UserData& user = Profile();
    if (engine::MaterialPtr sky = ChooseSky()) engine::RenderSettings::skybox = sky;
    sound::ApplySoundVolume(user.soundVolume);
    isGameEnd = false;
    if (LoadingManager::IsInstanceExisting()) LoadingManager::Instance()->FadeOut();
    InstallVehicleHooks();
    LoadLevel();
    selectedVehicleIndex = user.currentCarSelected;
    SpawnCar();
    if (user.currentModeSelected == GameMode::FallBreak) {
        for (engine::MeshCollider* mesh : engine::VehicleSystem::Current().playerMeshColliders())
            mesh->SetSharedMaterial(matFallBreak);
    }
}

void GameManager::OnDestroy() {
    if (Instance.Get() != this) return;  // a newer manager owns the hooks now
    Instance.Reset();
    if (auto* engine = engine::Engine::TryCurrent()) {
        auto* vehicles = engine->FindSystem<engine::VehicleSystem>();
        if (vehicles) {
            vehicles->onPlayerSpawned = nullptr;
            vehicles->onWheelStep = nullptr;
            vehicles->onWheelLost = nullptr;
            vehicles->vetoReset = nullptr;
            vehicles->resetPlace = nullptr;
        }
    }
}

const engine::Prefab* GameManager::ChooseLevelTemplate() const {
    const UserData& user = *UserData::current;
    const auto& list = user.currentModeSelected == GameMode::FallBreak ? arFallTracks : arTracks;
    if (list.empty()) return nullptr;
    int n = int(list.size());
    int index = ((user.currentTrackSelected % n) + n) % n;  // a stored negative index wraps too
    return &list[size_t(index)];
}

engine::MaterialPtr GameManager::ChooseSky() const {
    if (arSkyboxMat.empty() || !UserData::current) return nullptr;
    int i = ((UserData::current->currentTrackSelected % 4) + 4) % 4;
    // Fewer than four materials is a scene error; the last one stands in for the missing.
    return arSkyboxMat[size_t(std::min(i, int(arSkyboxMat.size()) - 1))];
}

void GameManager::LoadLevel() {
    const UserData& user = *UserData::current;
    const engine::Prefab* level = ChooseLevelTemplate();
    if (!level || !*level) {
        std::string mode = user.currentModeSelected == GameMode::FallBreak ? "ramp" : "track";
        std::string reason = "no level template for " + mode + " level " +
                             std::to_string(user.currentTrackSelected + 1);
        engine::Log::Error("Level load failed: " + reason);
        if (onLevelLoadFailed) onLevelLoadFailed(reason);
    } else {
        levelInstance = engine::Instantiate(*level, tfTrack.Get());
        if (!levelInstance && onLevelLoadFailed)
            onLevelLoadFailed("the level \"" + level->name + "\" could not be built");
    }
    bool track = user.currentModeSelected == GameMode::Track;
    bool fall = user.currentModeSelected == GameMode::FallBreak;
    if (goOutZoneTrack) goOutZoneTrack->SetActive(track);
    if (goOutZoneFallBreak) goOutZoneFallBreak->SetActive(fall);
    // Only a level that is there has started.
    if (levelInstance)
        AppEventTracker::PushEvent_Level(user.currentModeSelected, user.currentTrackSelected + 1, 0,
                                         true, false);
    timeForLastPlay = engine::Time::realtimeSinceStartup();
}

void GameManager::SpawnCar() {
    auto& vehicles = engine::VehicleSystem::Current();
    if (engine::GameObject* old = vehicles.playerObject()) engine::DestroyImmediate(old);
    if (vehicles.vehicles.empty()) {
        engine::Log::Error("No vehicle to spawn: the vehicle list is empty");
        return;
    }
    int n = int(vehicles.vehicles.size());
    if (selectedVehicleIndex < 0 || selectedVehicleIndex >= n) {
        engine::Log::Warning("Car index " + std::to_string(selectedVehicleIndex) +
                             " is outside the vehicle list of " + std::to_string(n) +
                             "; the nearest car is used");
        selectedVehicleIndex = std::clamp(selectedVehicleIndex, 0, n - 1);
    }
    engine::Vec3 at = posSpawn ? posSpawn->position() : engine::Vec3(0);
    const engine::Prefab& chosen = vehicles.vehicles[size_t(selectedVehicleIndex)];
    engine::CarController* car = vehicles.Spawn(chosen, at, engine::math::Euler(0, 90, 0));
    // A ramp level measures the flight for the mode's record; a run played back does not.
    if (car && Profile().currentModeSelected == GameMode::FallBreak && !Replay::run())
        car->gameObject().AddComponent<RampDistanceRecord>()->origin = at;
    // The paint, decal, wheels and ride height bought in the garage; a run played back wears
    // what it was driven with, since the ride height is part of how it drove.
    if (!car) return;
    if (const RunRecord* run = Replay::run()) {
        if (auto look = CarCustomizeStore::FromText(run->customize);
            look && !run->customize.empty())
            CarCustomizeApplier::Apply(car->gameObject(), *look);
    } else {
        CarCustomizeApplier::LoadAndApply(car->gameObject(), chosen.name);
    }
    car->gameObject().AddComponent<WallGlance>();
}

void GameManager::InstallVehicleHooks() {
    auto& vehicles = engine::VehicleSystem::Current();
    // 1: the camera follows each new player car.
    vehicles.onPlayerSpawned = [](engine::CarController& car) {
        GameManager* gm = Instance.Get();
        if (!gm || !gm->chaseCamera) return;
        gm->chaseCamera->target = car.gameObject().GetComponent<engine::Rigidbody>();
    };
    // 2: braking on the ground holds the car back with the scene's drag.
    vehicles.onWheelStep = [](engine::CarController& car) {
        GameManager* gm = Instance.Get();
        engine::Rigidbody* body = car.rigidbody();
        if (!body) return;
        bool braking = car.input.brake >= 0.05f && car.AnyWheelGrounded();
        body->drag = braking && gm ? gm->drag : 0.01f;
    };
    // 3: no automatic reset once the car has reached the finish; and none for a car the
    // player drives: one left on its roof or side waits for the player's RESET (offered by
    // CourseProgress), since landing on the wheels is the player's doing.
    vehicles.vetoReset = [](engine::CarController& car) {
        GameManager* gm = Instance.Get();
        return (gm && gm->isGameEnd) || !car.autopilot;
    };
    // A reset puts the car back on its course where it last was on the road.
    vehicles.resetPlace = [](engine::CarController&, engine::Vec3& at, engine::Vec3& forward,
                             engine::Vec3& up) {
        CourseProgress* progress = CourseProgress::Instance.Get();
        return progress && progress->SafePlace(at, forward, up);
    };
    // 4: a lost wheel offers the repair; one that goes over the side sinks out of sight and out
    // of the simulation, as a knocked-off prop does, instead of falling for ever.
    vehicles.onWheelLost = [](engine::CarController& car, int wheel) {
        if (UIManager* ui = UIManager::Instance.Get()) ui->ShowRepairPrompts();
        GameManager* gm = Instance.Get();
        TrackLevel* level =
            gm && gm->levelInstance ? gm->levelInstance->GetComponent<TrackLevel>() : nullptr;
        engine::Transform* loose = car.wheels[size_t(wheel)].visual.Get();
        auto* part = loose ? loose->gameObject().GetComponent<engine::DetachablePart>() : nullptr;
        if (level && level->ocean && part && part->body())
            part->body()->lostBelow = level->ocean->position().y - LevelDefinition::kLostDepth;
    };
}

void GameManager::DelayDoFunction(float delay, std::function<void()> action) {
    StartCoroutine(RunAfter(delay, std::move(action)));
}

void GameManager::RestartScene() {
    AdManager::Instance()->ShowInterstitialAd(
        [] {
            if (LoadingManager::IsInstanceExisting()) LoadingManager::Instance()->isIngame = true;
            auto& scenes = engine::Engine::Current().scenes();
            scenes.LoadScene(scenes.GetActiveScene().buildIndex);
        },
        [] { AppEventTracker::PushEvent_Force_Ads("replay_instant", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("replay_instant", false); });
    AppEventTracker::PushEvent_ClickButton(Profile().currentTrackSelected + 1,
                                           ButtonName::ResetClick);
}

void GameManager::SetMobileController(int index) {
    engine::DrivingControls::Current().SetMobileController(index);
}

void GameManager::SetBehavior(int index) {
    selectedBehaviorIndex = index;
}

void GameManager::InitBehavior() {
    engine::VehicleSystem::Current().SetBehavior(selectedBehaviorIndex);
}

void GameManager::SelectVehicle(int index) {
    selectedVehicleIndex = index;
}

void GameManager::SetQuality(int index) {
    engine::QualitySettings::SetQualityLevel(index);
}

void GameManager::LoadGraphicQuality() {
    engine::VehicleSystem::Current().SetCollisionParticles(Profile().graphicQuality != 0);
}

void GameManager::OnClickLoadMap(int id) {
    // Templates are built on demand: the shown level is replaced by entry `id`, and an id
    // outside the list leaves no level shown.
    if (levelInstance) engine::DestroyImmediate(levelInstance.Get());
    levelInstance.Reset();
    if (id >= 0 && id < int(arTracks.size()) && arTracks[size_t(id)])
        levelInstance = engine::Instantiate(arTracks[size_t(id)], tfTrack.Get());
}

void GameManager::Quit() {
    engine::Application::Quit();
}

}  // namespace game
