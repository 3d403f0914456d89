#pragma once
// The level's name as every screen of the play scene shows it: "LEVEL 3", "RAMP 2".
#include <string>

#include "game/profile/UserData.h"

namespace game {

inline std::string LevelTitle(GameMode mode, int index) {
    return std::string(mode == GameMode::FallBreak ? "RAMP " : "LEVEL ") +
           std::to_string(index + 1);
}

// The level chosen in the profile (the first track level without one).
inline std::string LevelTitle() {
    if (!UserData::current) return LevelTitle(GameMode::Track, 0);
    return LevelTitle(UserData::current->currentModeSelected,
                      UserData::current->currentTrackSelected);
}

}  // namespace game
