#pragma once
// Builds a level template from its definition. Templates are made up front (cheap: they hold
// the definition) and build their world only when instantiated.
//
// The play session's own components (win volume, finish and out-of-zone controllers, landing
// platform, intro, level root data) are attached through LevelHooks, so the geometry, props and
// driving line are built and tested here without them. Every hook is optional.
//
// Hierarchy of an instantiated level "<id>(Clone)":
//   Course/<spline name>        Spline + the road pieces along it
//   Props/<prop name>           props and hazards
//   LandingPlatform             the target platform (MeshCollider)
//     WinVolumeHolder
//       WinVolume               trigger box two levels below the platform
//   Finishes/<name>             trigger boxes
//   OutZones/<name>             trigger boxes
//   LevelIntro                  child 0 "Anchor", children 1..n-2 waypoints (each with its
//                               child "End"), last child "ZoomPoint"
//   SpawnPoint                  where the car starts (facing +X)
//   Sun, Ocean, Scenery         the level's light, the sea far below, far scenery
//   Autopilot                   AutopilotDriver with the route and hints
//
// What the play scene attaches through the hooks: LandingPlatform on the platform (its
// particleFXs = the effects) and CarVolumeWin on the win volume; OnTriggerFinish (with
// matMaxFriction) on each finish; OutZoneController on each out-of-zone volume; LevelIntro on
// the intro, LevelIntroCameraPoint on each waypoint (eases, durations, endDelay from the
// LevelWaypoint) and LevelIntroCameraZoomPoint on the zoom point; TrackLevel on the root
// (directionLight "Sun", ocean "Ocean", checkPoint "SpawnPoint", the landing platform). The car
// is spawned at "SpawnPoint" (LevelDefinition::spawn) facing +X. The autopilot needs nothing:
// the driver takes over the player car when the car's autopilot flag is on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/session/LevelDefinition.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace scenes::level {

struct LevelHooks {
    // The level root, once everything below it exists (e.g. TrackLevel).
    std::function<void(engine::GameObject& root, const game::LevelDefinition&)> onLevel;
    // The target platform, its win volume and its landing effects.
    std::function<void(engine::GameObject& platform, engine::GameObject& winVolume,
                       const std::vector<engine::ParticleSystem*>& effects)>
        onLandingPlatform;
    std::function<void(engine::GameObject& volume)> onFinish;
    std::function<void(engine::GameObject& volume)> onOutZone;
    // The intro root, each waypoint (its child "End" is the end pose) and the zoom point.
    std::function<void(engine::GameObject& intro)> onIntro;
    std::function<void(engine::GameObject& waypoint, const game::LevelWaypoint&)> onWaypoint;
    std::function<void(engine::GameObject& zoomPoint)> onZoomPoint;
};

// Whether to build meshes and materials (off for headless logic tests).
struct LevelBuildOptions {
    bool looks = true;
};

engine::Prefab LevelTemplate(std::shared_ptr<const game::LevelDefinition> level,
                             LevelHooks hooks = {}, LevelBuildOptions options = {});

// Builds the level's world under `root` (what LevelTemplate's build does).
void BuildLevel(engine::GameObject& root, const game::LevelDefinition& level,
                const LevelHooks& hooks, const LevelBuildOptions& options);

// Templates for the level files of `mode` in `folder`, in level order. A file that fails is
// logged and keeps its slot as an empty template (no build), so the session's load of that
// level fails cleanly while the others keep their numbers; its first problem goes to
// `problems` when given.
std::vector<engine::Prefab> LevelTemplates(const std::string& folder, game::GameMode mode,
                                           const LevelHooks& hooks = {},
                                           LevelBuildOptions options = {},
                                           std::vector<std::string>* problems = nullptr);

}  // namespace scenes::level
