#pragma once
// Driver commands, from whichever device or driver is in use, in the ranges the car expects.
// A plain value: a driver writes one each fixed step, so a run can be recorded and fed back.
#include <functional>

namespace engine {

struct DriveInput {
    // In the air the same commands turn the car: throttle noses it down, brake noses it up,
    // steering rolls it, and steering with the handbrake held spins it.
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (also reverse once stopped)
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
    bool reset = false;   // put the car upright where it is, at rest (taken once)

    // Every value inside its range.
    DriveInput Clamped() const;
    bool operator==(const DriveInput&) const = default;
};

// Desktop devices: keyboard arrows/WASD + space, game controllers. The reader may be replaced
// (scripted runs) or cleared.
struct DesktopDriveInput {
    static std::function<DriveInput()>& Reader();
    static DriveInput Read() { return Reader() ? Reader()() : DriveInput{}; }
};

}  // namespace engine
