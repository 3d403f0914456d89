#pragma once
// Drives the player car along a level's route when the game runs with --autopilot: steers at a
// point ahead on the route, holds the target speed of the hint it has passed, and goes straight
// at full throttle over jumps. It drives only while the player could (the car's control flag),
// so intros, popups and the win stages play as they would for a player.
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/DriveInput.h"
#include "engine/math/Math.h"
#include "engine/vehicle/CarDriver.h"
#include "game/session/LevelDefinition.h"
#include "game/session/RouteTable.h"

namespace engine {
class CarController;
class Spline;
}  // namespace engine

namespace game {

// A deliberately imperfect driver, for measuring how much slack a level leaves: the level
// tools run the autopilot with its speed targets scaled and its line shifted sideways. Set
// from the command line only; the game itself always drives with the defaults.
struct AutopilotVariant {
    float speedScale = 1;  // times every hint's speed
    float lineShift = 0;   // metres right of the level's own offset
};

class AutopilotDriver : public engine::CarDriver {
  public:
    engine::Ref<engine::Spline> route;
    LevelAutopilot settings;
    static inline AutopilotVariant variant;
    // The car driven; when unset, the vehicle system's player car if it has autopilot on. The
    // driver takes it before its first step and again after a respawn.
    engine::Ref<engine::CarController> car;

    void Start() override;
    void Update() override;
    void Drive(const engine::CarController& car, engine::DriveInput& input, float fixedDt) override;

    // The commands for `car` at its current state (public for tests).
    engine::DriveInput Decide(const engine::CarController& car);
    // Distance along the route of the route point nearest to `position` (world).
    float Progress(const engine::Vec3& position) const;

  private:
    void TakeCar();
    void BuildTable() const;
    mutable RouteTable table_;  // the route in world space
    float lastProgress_ = 0;
    engine::Ref<engine::CarController> attached_;
};

}  // namespace game
