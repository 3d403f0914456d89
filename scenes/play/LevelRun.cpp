/*
 * Builds a level with a car and records whether the run was won or lost. BuildLevelRun fills the
 * builder's hooks, and each hook puts an OutcomeProbe on a win or out-of-zone volume. The probes
 * and the returned LevelRunWorld share one LevelRunState: the first probe the car enters writes
 * the result, and outcome() and outcomeTime() read it back.
 */
#include "scenes/play/LevelRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/menu/CarCatalog.h"
#include "game/session/AutopilotDriver.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/play/SessionParts.h"

namespace scenes::play {

// Held by shared_ptr in the world, the hooks and the probes, so it lives until the last of them
// lets go.
struct LevelRunState {
    LevelOutcome outcome = LevelOutcome::Playing;
    float time = 0;
    double start = 0;
};

namespace {

using namespace engine;
using level::LevelHooks;
using level::LevelTemplate;

// Records the first volume of its kind the car's "Player" collider enters.
class OutcomeProbe : public Component {
  public:
    std::shared_ptr<LevelRunState> state;
    LevelOutcome marks = LevelOutcome::Won;

    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().tag != "Player" || !state) return;
        // The first result stands: a car that reaches the win volume and then drops into an
        // out-of-zone volume stays Won, with the time of the win.
        if (state->outcome != LevelOutcome::Playing) return;
        state->outcome = marks;
        state->time = float(Time::time() - state->start);
    }
};

}  // namespace

LevelOutcome LevelRunWorld::outcome() const {
    // A world that was never built has no state and reads as Playing, at time 0.
    return state ? state->outcome : LevelOutcome::Playing;
}
float LevelRunWorld::outcomeTime() const {
    return state ? state->time : 0;
}

// Returns null when the catalogue has no cars, so callers must check the result before using it.
CarController* SpawnRunCar(const Vec3& at, bool looks, game::GameMode mode) {
    const game::CarCatalog& catalog = game::CarCatalog::Game();
    if (catalog.cars.empty()) return nullptr;
    // The session spawns every car facing +X (90 degrees about the vertical).
    CarController* car = VehicleSystem::Current().Spawn(CarPrefab(catalog.cars.front(), looks), at,
                                                        math::Euler(0, 90, 0));
    if (car && mode == game::GameMode::FallBreak)
        for (MeshCollider* mesh : car->MeshColliders())
            mesh->SetSharedMaterial(FallBreakMaterial());
    return car;
}

LevelRunWorld BuildLevelRun(const game::LevelDefinition& level, bool autopilot, bool looks) {
    LevelRunWorld world;
    world.state = std::make_shared<LevelRunState>();
    world.state->start = Time::time();
    auto state = world.state;
    LevelHooks hooks;
    hooks.onLandingPlatform = [state](GameObject&, GameObject& win, const auto&) {
        auto* probe = win.AddComponent<OutcomeProbe>();
        probe->state = state;
        probe->marks = LevelOutcome::Won;
    };
    hooks.onOutZone = [state](GameObject& volume) {
        auto* probe = volume.AddComponent<OutcomeProbe>();
        probe->state = state;
        probe->marks = LevelOutcome::Lost;
    };
    world.level = Instantiate(
        LevelTemplate(std::make_shared<game::LevelDefinition>(level), hooks, {.looks = looks}));
    world.car = SpawnRunCar(level.spawn, looks, level.mode);
    if (world.car) {
        world.car->autopilot = autopilot;
        // The driver is looked up inside the built level and pointed at the car, so both have to
        // exist by this point.
        if (autopilot)
            if (auto* driver = world.level->GetComponentInChildren<game::AutopilotDriver>())
                driver->car = world.car;
    }
    return world;
}

}  // namespace scenes::play
