/*
 * Merges desktop and on-screen commands into the player car's input, replacing the earlier
 * commands as a whole.
 */
#include "engine/controls/PlayerDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/PlayerCanvas.h"
#include "engine/vehicle/CarController.h"

namespace engine {

// Ties in steering keep `a`: -0.5 against 0.5 gives -0.5.
DriveInput Strongest(const DriveInput& a, const DriveInput& b) {
    DriveInput out = a;
    out.throttle = std::max(a.throttle, b.throttle);
    out.brake = std::max(a.brake, b.brake);
    out.handbrake = std::max(a.handbrake, b.handbrake);
    if (std::abs(b.steer) > std::abs(a.steer)) out.steer = b.steer;
    out.reset = a.reset || b.reset;
    return out;
}

void PlayerDriver::Drive(const CarController& car, DriveInput& input, float) {
    if (!car.canControl) return;
    PlayerCanvas* onScreen = canvas.Get();
    // With neither source present, returning here keeps the existing commands from being
    // overwritten.
    if (!onScreen && !DesktopDriveInput::Reader()) return;
    DriveInput in = DesktopDriveInput::Read();
    if (onScreen) in = Strongest(in, onScreen->Read());
    input = in;
}

}  // namespace engine
