#pragma once
// The play session's components on the objects of a level: what a level template's builder
// calls for its platform, volumes and intro so the session can run the level.
#include <vector>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace scenes::play {

// The shared high-friction material of finish triggers.
engine::PhysicsMaterialPtr MaxFrictionMaterial();
// The friction material that ramp mode gives the car's mesh colliders.
engine::PhysicsMaterialPtr FallBreakMaterial();

// TrackLevel at the level's root; a child "SpawnPoint" moves the scene's spawn point to it.
void AttachLevelRoot(engine::GameObject& root);
// LandingPlatform with its effects on `platform`; CarVolumeWin on `winVolume`, which must sit
// two levels below the platform.
void AttachLandingPlatform(engine::GameObject& platform, engine::GameObject& winVolume,
                           const std::vector<engine::ParticleSystem*>& effects);
void AttachFinish(engine::GameObject& volume);
void AttachOutZone(engine::GameObject& volume);
// LevelIntro on the intro root (child 0 an anchor, then waypoints, the zoom point last).
void AttachIntro(engine::GameObject& intro);

struct WaypointTiming {
    engine::Ease easePosition = engine::Ease::InOutCubic;
    engine::Ease easeRotation = engine::Ease::InOutCubic;
    float translateDuration = 4;
    float rotateDuration = 4;
    float endDelayTime = 0.5f;
};
void AttachWaypoint(engine::GameObject& waypoint, const WaypointTiming& timing);
void AttachZoomPoint(engine::GameObject& zoomPoint);

}  // namespace scenes::play
