#pragma once
// What the play scene plays: the level files of content/levels/ as templates whose session
// components (win volume, finishes, out zones, intro, level root) are attached as they build,
// and the car catalogue's cars in garage order.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/profile/GameMode.h"

namespace scenes::level {
struct LevelHooks;
}

namespace scenes::play {

// The builder's hooks that give a level the session's components.
level::LevelHooks SessionLevelHooks();

// The level templates of a mode, in level order, from the content folder.
std::vector<engine::Prefab> FileLevels(game::GameMode mode);
// The cars of the play scene in garage order, from the car catalogue.
std::vector<engine::Prefab> CatalogCars();

}  // namespace scenes::play
