#pragma once
// The levels and cars the play scene offers until the level files and the car catalogue are
// wired in: a few courses built in code along +X from the spawn point, and a fixed car order.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/profile/GameMode.h"

namespace scenes::play {

// Where every built-in course starts: the car is spawned here, facing +X.
inline constexpr float kSpawnHeight = 0.8f;

std::vector<engine::Prefab> BuiltInLevels(game::GameMode mode);
// The cars of the play scene in garage order.
std::vector<engine::Prefab> PlayCars();

}  // namespace scenes::play
