#pragma once
// A level with a car and nothing else of the session: the builder's hooks record the win
// volume and the out-of-zone volumes being reached. Used by the level showcase scene, which
// shows a level on its own and traces the car for placing jumps and targets.
#include <memory>

#include "game/session/LevelDefinition.h"

namespace engine {
class CarController;
class GameObject;
}  // namespace engine

namespace scenes::play {

enum class LevelOutcome { Playing, Won, Lost };

struct LevelRunWorld {
    engine::GameObject* level = nullptr;
    engine::CarController* car = nullptr;
    // Outcome so far and the level time (seconds since the build) at which it came.
    LevelOutcome outcome() const;
    float outcomeTime() const;
    std::shared_ptr<struct LevelRunState> state;
};

// Builds `level` at the origin and spawns the run car at its spawn point facing +X, driven
// by the level's autopilot when `autopilot` is set (otherwise left alone with no input).
LevelRunWorld BuildLevelRun(const game::LevelDefinition& level, bool autopilot, bool looks);

// The car that levels are proven with: the first of the garage, the one a new player owns, as
// the play scene spawns it (facing +X; in ramp mode its mesh colliders take the mode's material).
engine::CarController* SpawnRunCar(const engine::Vec3& at, bool looks,
                                   game::GameMode mode = game::GameMode::Track);

}  // namespace scenes::play
