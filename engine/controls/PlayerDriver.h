#pragma once
// The player's driver: the desktop devices through the key bindings, and the on-screen
// controls of `canvas` when there is one; the stronger of the two wins each command. It
// drives only while the car allows control; otherwise it leaves the commands as the game set
// them.
#include "engine/core/Object.h"
#include "engine/vehicle/CarDriver.h"

namespace engine {

class PlayerCanvas;

class PlayerDriver : public CarDriver {
  public:
    Ref<PlayerCanvas> canvas;

    void Drive(const CarController& car, DriveInput& input, float fixedDt) override;
};

// Merges two sets of commands: the larger pedal, the wider steering.
DriveInput Strongest(const DriveInput& a, const DriveInput& b);

}  // namespace engine
