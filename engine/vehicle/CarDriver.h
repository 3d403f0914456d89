#pragma once
// Whoever drives a car: the player's devices, the autopilot, a recorded run. The car hands its
// commands to its driver at the start of each of its fixed steps, before anything of the step
// moves, so every driver acts on the same state at the same rate whatever the frame rate.
#include "engine/core/Component.h"
#include "engine/input/DriveInput.h"

namespace engine {

class CarController;

class CarDriver : public Component {
  public:
    // Writes the commands for this step into `input`, which holds the last step's; leaving it
    // as it is keeps them (a driver that has nothing to say this step).
    virtual void Drive(const CarController& car, DriveInput& input, float fixedDt) = 0;
};

// A steady part throttle straight ahead: the car of a test scene or a benchmark on autopilot
// when no route driver takes it. Off the ground it flies the car level with the pedals and the
// steering, as a careful driver would.
class CruiseDriver : public CarDriver {
  public:
    float throttle = 0.6f;
    void Drive(const CarController& car, DriveInput& input, float) override;
};

}  // namespace engine
