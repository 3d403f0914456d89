/*
 * Each call copies out the commands for `step` and moves on by one.
 */
#include "game/replay/ReplayDriver.h"

namespace game {

void ReplayDriver::Drive(const engine::CarController&, engine::DriveInput& input, float) {
    if (run) input = run->InputAt(step);
    ++step;
}

}  // namespace game
