#pragma once
// Driver commands, from whichever device is in use, in the ranges the car expects.
#include <functional>

namespace engine {

struct DriveInput {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (also reverse once stopped)
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
};

// Desktop devices: keyboard arrows/WASD + space, game controllers. The reader may be replaced
// (scripted runs) or cleared.
struct DesktopDriveInput {
    static std::function<DriveInput()>& Reader();
    static DriveInput Read() { return Reader() ? Reader()() : DriveInput{}; }
};

}  // namespace engine
