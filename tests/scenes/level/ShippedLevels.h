// Every shipped level, track then ramp, read from the content folder as the game reads them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/session/LevelLoader.h"

namespace scenes::level {

// A file that does not load fails the calling test and is left out.
inline std::vector<game::LevelDefinition> ShippedLevels() {
    std::vector<game::LevelDefinition> levels;
    for (game::GameMode mode : {game::GameMode::Track, game::GameMode::FallBreak})
        for (game::LevelLoadResult& r :
             game::LevelLoader::LoadMode(game::LevelLoader::DefaultFolder(), mode)) {
            if (r.ok())
                levels.push_back(std::move(*r.level));
            else
                ADD_FAILURE() << r.Report();
        }
    return levels;
}

}  // namespace scenes::level
