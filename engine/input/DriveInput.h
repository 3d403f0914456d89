#pragma once
// Driver commands, from whichever device or driver is in use, in the ranges the car expects.
// A plain value: a driver writes one each fixed step, so a run can be recorded and fed back.
#include <functional>

namespace engine {

struct DriveInput {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (also reverse once stopped)
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
    float pitch = 0;      // -1 nose down .. 1 nose up, in the air only
    float roll = 0;       // -1 left .. 1 right, in the air only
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
