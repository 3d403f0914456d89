/*
 * Turns a one-based level into a pool index: level 3 pays 360, level 20 pays 1200.
 */
#include "game/session/TrackLevel.h"

#include <algorithm>

namespace game {

int TrackCommonData::GetRewardCashForLevel(int level) {
    int i = std::clamp(level - 1, 0, int(rewardCashPool.size()) - 1);
    return rewardCashPool[size_t(i)];
}

}  // namespace game
