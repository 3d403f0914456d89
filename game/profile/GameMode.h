/*
 * Gives the two game modes explicit 32-bit values.
 */
#pragma once
#include <cstdint>

namespace game {

enum class GameMode : int32_t { Track = 0, FallBreak = 1 };

}  // namespace game
