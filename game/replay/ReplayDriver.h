#pragma once
// Drives a car from a recorded run: at each of the car's fixed steps, the commands the run
// took at that step.
#include "engine/vehicle/CarDriver.h"
#include "game/replay/RunRecord.h"

namespace game {

class ReplayDriver : public engine::CarDriver {
  public:
    const RunRecord* run = nullptr;
    int step = 0;  // the next step to drive

    void Drive(const engine::CarController& car, engine::DriveInput& input, float fixedDt) override;
};

}  // namespace game
