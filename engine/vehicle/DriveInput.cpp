/*
 * Merges keyboard and gamepad state into one DriveInput, sampled afresh on each call. The poll
 * sits behind a replaceable function object, and DesktopDriveInput::Read goes through it, giving
 * all zeros once it has been cleared.
 */
#include "engine/vehicle/DriveInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {

float Key(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }

// Arrows or WASD, space for the handbrake; a game controller's triggers, left stick and
// bottom face button.
DriveInput ReadDevices() {
    DriveInput in;
    in.throttle = Key(KeyCode::UpArrow, KeyCode::W);
    in.brake = Key(KeyCode::DownArrow, KeyCode::S);
    in.steer = Key(KeyCode::RightArrow, KeyCode::D) - Key(KeyCode::LeftArrow, KeyCode::A);
    in.handbrake = Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;
    if (Input::gamepadConnected()) {
        in.throttle = std::max(in.throttle, Input::GetGamepadAxis(GamepadAxis::RightTrigger));
        in.brake = std::max(in.brake, Input::GetGamepadAxis(GamepadAxis::LeftTrigger));
        float stick = Input::GetGamepadAxis(GamepadAxis::LeftX);
        // Stick travel up to 0.1 is dropped, and beyond that the larger deflection wins: with an
        // arrow held (1), a stick at -0.8 changes nothing.
        if (std::abs(stick) > 0.1f && std::abs(stick) > std::abs(in.steer)) in.steer = stick;
        if (Input::GetGamepadButton(GamepadButton::South)) in.handbrake = 1;
    }
    return in;
}

}  // namespace

std::function<DriveInput()>& DesktopDriveInput::Reader() {
    static std::function<DriveInput()> reader = ReadDevices;
    return reader;
}

}  // namespace engine
