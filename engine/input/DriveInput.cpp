/*
 * Turns the state of keyboard and controller into one DriveInput. The bindings are looked up first
 * and give values of 0 or 1, then the analog controls are merged in where they ask for more.
 * DesktopDriveInput::Read reaches this through a replaceable function, so a script can take the
 * place of the devices.
 */
#include "engine/input/DriveInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/DriveBindings.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// 1 while a key or the controller button bound to the action is held.
float Held(const DriveBindings& bindings, DriveAction action) {
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
        KeyCode key = bindings.key(action, slot);
        if (key != KeyCode::None && Input::GetKey(key)) return 1;
    }
    if (Input::gamepadConnected() && Input::GetGamepadButton(bindings.button(action))) return 1;
    return 0;
}

// The bound keys and buttons (arrows or WASD and Space by default), plus a game controller's
// triggers and left stick.
DriveInput ReadDevices() {
    const DriveBindings& bindings = DriveBindings::Current();
    DriveInput in;
    in.throttle = Held(bindings, DriveAction::Throttle);
    in.brake = Held(bindings, DriveAction::Brake);
    // Left and right held together cancel out to 0.
    in.steer = Held(bindings, DriveAction::SteerRight) - Held(bindings, DriveAction::SteerLeft);
    in.handbrake = Held(bindings, DriveAction::Handbrake);
    if (Input::gamepadConnected()) {
        in.throttle = std::max(in.throttle, Input::GetGamepadAxis(GamepadAxis::RightTrigger));
        in.brake = std::max(in.brake, Input::GetGamepadAxis(GamepadAxis::LeftTrigger));
        float stick = Input::GetGamepadAxis(GamepadAxis::LeftX);
        // Within 0.1 of the centre the stick is ignored, so slight drift does not steer. Beyond
        // that the stronger command wins: a stick at 0.5 steers when no key is held, but a held
        // key, at 1 or -1, keeps its say.
        if (std::abs(stick) > 0.1f && std::abs(stick) > std::abs(in.steer)) in.steer = stick;
    }
    return in;
}

}  // namespace

DriveInput DriveInput::Clamped() const {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    auto signedUnit = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    // Starting from a copy carries `reset` over unchanged.
    DriveInput out = *this;
    out.throttle = unit(throttle);
    out.brake = unit(brake);
    out.steer = signedUnit(steer);
    out.handbrake = unit(handbrake);
    return out;
}

std::function<DriveInput()>& DesktopDriveInput::Reader() {
    static std::function<DriveInput()> reader = ReadDevices;
    return reader;
}

}  // namespace engine
