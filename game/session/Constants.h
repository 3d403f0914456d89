#pragma once
// Integer constants shared by the play session.

namespace game {

struct Constants {
    // Cash paid by the rewarded free-cash offer of the level-complete screen.
    static constexpr int CASH_REWARD_ADS = 2000;
    // Track levels; a new one is unlocked only while numTrackUnlocked < MAX_LEVEL_TRACK.
    static constexpr int MAX_LEVEL_TRACK = 15;
    // Ramp levels; going on past the last one leaves the ramp mode.
    static constexpr int MAX_LEVEL_FALL_BREAK = 5;
};

}  // namespace game
