/*
 * Supplies the play session with its level and car prefabs. FileLevels makes the templates for one
 * mode from the content folder and hands them the hooks from SessionLevelHooks, through which the
 * session's own parts are attached to the pieces of a level. CatalogCars makes the car prefabs
 * from the catalogue. Both turn the looks off when the application runs headless.
 */
#include "scenes/play/PlayLevels.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/menu/CarCatalog.h"
#include "game/session/TrackLevel.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/play/SessionParts.h"

namespace scenes::play {

using namespace scenes::level;

LevelHooks SessionLevelHooks() {
    LevelHooks hooks;
    // The level root's SpawnPoint moves the scene's spawn point (AttachLevelRoot).
    hooks.onLevel = [](engine::GameObject& root, const game::LevelDefinition& level) {
        AttachLevelRoot(root);
        // The medal times travel with the level for the level-complete screen.
        auto* data = root.AddComponent<game::TrackCommonData>();
        data->timeGold = level.timeGold;
        data->timeSilver = level.timeSilver;
        data->timeAuthor = level.timeAuthor;
    };
    hooks.onLandingPlatform = AttachLandingPlatform;
    hooks.onFinish = AttachFinish;
    hooks.onOutZone = AttachOutZone;
    hooks.onIntro = AttachIntro;
    hooks.onWaypoint = [](engine::GameObject& waypoint, const game::LevelWaypoint& w) {
        // Copied field by field, with endDelay going into endDelayTime, so a new waypoint timing
        // reaches AttachWaypoint only if it is added here too.
        WaypointTiming timing;
        timing.easePosition = w.easePosition;
        timing.easeRotation = w.easeRotation;
        timing.translateDuration = w.translateDuration;
        timing.rotateDuration = w.rotateDuration;
        timing.endDelayTime = w.endDelay;
        AttachWaypoint(waypoint, timing);
    };
    hooks.onZoomPoint = AttachZoomPoint;
    return hooks;
}

std::vector<engine::Prefab> FileLevels(game::GameMode mode) {
    LevelBuildOptions options;
    options.looks = !engine::Application::isHeadless;
    return LevelTemplates(engine::Application::ContentFile("levels"), mode, SessionLevelHooks(),
                          options);
}

std::vector<engine::Prefab> CatalogCars() {
    return CarPrefabs(game::CarCatalog::Game(), !engine::Application::isHeadless);
}

}  // namespace scenes::play
