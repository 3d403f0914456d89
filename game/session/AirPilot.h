#pragma once
// The autopilot's hands in the air: it works out where the car will come down (the path of a
// thrown body, cast against the world) and turns the car with the pedals and the steering, as a
// player would, so that its wheels meet that ground square. A critically damped spring on the
// pitch and the roll, its gains taken from the car's own air control, so it flies every car.
#include "engine/input/DriveInput.h"
#include "engine/math/Math.h"

namespace engine {
class CarController;
}

namespace game {

class AirPilot {
  public:
    // Where the car comes down: the ground's normal there and the seconds until then (found is
    // false when nothing is below its path within a few seconds).
    struct Landing {
        bool found = false;
        engine::Vec3 normal{0, 1, 0};
        float seconds = 0;
    };
    static Landing PredictLanding(const engine::CarController& car);

    // Throttle, brake and steering that bring the car's up to `target` (world, unit length).
    static engine::DriveInput Steer(const engine::CarController& car, const engine::Vec3& target);

    // The commands for a car in the air.
    static engine::DriveInput Decide(const engine::CarController& car);
};

}  // namespace game
