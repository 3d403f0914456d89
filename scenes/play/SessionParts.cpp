/*
 * Puts the session's components on level objects that a builder has already made, and sets the
 * references between them. Each Attach function adds one component or two to what it is handed,
 * while the two friction materials are made on first use and then shared. AttachLevelRoot searches
 * the level's children for the landing platform, so AttachLandingPlatform has to run before it, or
 * the level is left without one.
 */
#include "scenes/play/SessionParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/cameras/LevelIntro.h"
#include "game/cameras/LevelIntroCameraPoint.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/GameManager.h"
#include "game/session/LandingPlatform.h"
#include "game/session/OnTriggerFinish.h"
#include "game/session/OutZoneController.h"
#include "game/session/TrackLevel.h"

namespace scenes::play {

engine::PhysicsMaterialPtr MaxFrictionMaterial() {
    // Made on the first call and kept for the life of the program, so all finish volumes hold the
    // same material, and a change to it reaches every one of them.
    static engine::PhysicsMaterialPtr m = engine::MakePhysicsMaterial(8.0f, 0, "MaxFriction");
    return m;
}

engine::PhysicsMaterialPtr FallBreakMaterial() {
    static engine::PhysicsMaterialPtr m = engine::MakePhysicsMaterial(1.4f, 0, "FallBreak");
    return m;
}

void AttachLevelRoot(engine::GameObject& root) {
    auto* level = root.AddComponent<game::TrackLevel>();
    level->landingPlatform = root.GetComponentInChildren<game::LandingPlatform>(true);
    level->ocean = root.transform().Find("Ocean");
    // A level that says where its car starts moves the scene's spawn point there; the session
    // manager spawns the car right after building the level.
    engine::Transform* spawn = root.transform().Find("SpawnPoint");
    game::GameManager* gm = game::GameManager::Instance.Get();
    // Without a SpawnPoint child, a session manager or a posSpawn, the scene's spawn point stays
    // where it is. Only the position is taken over; the level's SpawnPoint does not turn the car.
    if (spawn && gm && gm->posSpawn) gm->posSpawn->SetPosition(spawn->position());
}

void AttachLandingPlatform(engine::GameObject& platform, engine::GameObject& winVolume,
                           const std::vector<engine::ParticleSystem*>& effects) {
    auto* landing = platform.AddComponent<game::LandingPlatform>();
    for (auto* fx : effects) landing->particleFXs.emplace_back(fx);
    winVolume.AddComponent<game::CarVolumeWin>();
}

void AttachFinish(engine::GameObject& volume) {
    volume.AddComponent<game::OnTriggerFinish>()->matMaxFriction = MaxFrictionMaterial();
}

void AttachOutZone(engine::GameObject& volume) {
    volume.AddComponent<game::OutZoneController>();
}

void AttachIntro(engine::GameObject& intro) {
    intro.AddComponent<game::LevelIntro>();
}

void AttachWaypoint(engine::GameObject& waypoint, const WaypointTiming& timing) {
    auto* p = waypoint.AddComponent<game::LevelIntroCameraPoint>();
    // The values are copied one by one, so the caller may pass a temporary.
    p->easePosition = timing.easePosition;
    p->easeRotation = timing.easeRotation;
    p->translateDuration = timing.translateDuration;
    p->rotateDuration = timing.rotateDuration;
    p->endDelayTime = timing.endDelayTime;
}

void AttachZoomPoint(engine::GameObject& zoomPoint) {
    zoomPoint.AddComponent<game::LevelIntroCameraZoomPoint>();
}

}  // namespace scenes::play
