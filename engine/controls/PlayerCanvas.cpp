/*
 * Merges the on-screen widgets into one DriveInput, decides when they are drawn, and moves the
 * gauges of the player's car. Update tracks whether touch or another device was used last and
 * refreshes the visibility and tilt position; LateUpdate writes the speed text and needles.
 * ShowScheme picks both the visible group of widgets and the branch that Read takes.
 */
#include "engine/controls/PlayerCanvas.h"

#include <cmath>

#include "engine/controls/ControlWidgets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"

namespace engine {
namespace {
void Show(const Ref<GameObject>& g, bool on) {
    // Objects a scene leaves out are empty references and are skipped.
    if (g) g->SetActive(on);
}
float Value(const Ref<CarControlButton>& b) {
    return b ? b->value : 0.0f;
}
}  // namespace

void PlayerCanvas::SetControllerButtonsVisible(bool on) {
    // The request is stored apart from what is drawn, so controls put away by a key press can
    // return on the next touch.
    wanted_ = on;
    ApplyControllerButtons();
}

void PlayerCanvas::ApplyControllerButtons() {
    bool drawn = onScreenControls == OnScreenControls::Always ||
                 (onScreenControls == OnScreenControls::Auto && touchInUse_);
    // Update comes here every frame, so SetActive is called only on a real change.
    if (controllerButtons && controllerButtons->activeSelf() != (wanted_ && drawn))
        Show(controllerButtons, wanted_ && drawn);
}
void PlayerCanvas::SetTopButtonsVisible(bool on) {
    Show(topButtons, on);
}
void PlayerCanvas::SetGaugesVisible(bool on) {
    Show(gauges, on);
}

void PlayerCanvas::SetAllVisible(bool on) {
    SetControllerButtonsVisible(on);
    SetTopButtonsVisible(on);
    SetGaugesVisible(on);
}

void PlayerCanvas::ShowScheme(MobileControlScheme scheme) {
    scheme_ = scheme;
    Show(buttonsScheme, scheme == MobileControlScheme::Buttons);
    Show(tiltScheme, scheme == MobileControlScheme::Tilt);
    Show(wheelScheme, scheme == MobileControlScheme::SteeringWheel);
    Show(joystickScheme, scheme == MobileControlScheme::Joystick);
}

DriveInput PlayerCanvas::Read() const {
    DriveInput in;
    // Hidden controls yield the default input, so a value left in a hidden widget cannot drive the
    // car. With no button group assigned, reading goes on.
    if (controllerButtons && !controllerButtons->activeInHierarchy()) return in;
    in.throttle = Value(gasButton);
    in.brake = Value(brakeButton);
    in.handbrake = Value(handbrakeButton);
    switch (scheme_) {
        case MobileControlScheme::Buttons:
            // Both buttons fully held cancel out to 0.
            in.steer = Value(rightButton) - Value(leftButton);
            break;
        case MobileControlScheme::Tilt: {
            // A small dead zone around the middle keeps a resting hand straight.
            float t = (tiltPosition - 0.5f) * 2;
            // At tiltPosition 0.75, t is 0.5 and the steer is 0.42 / 0.82, about 0.51. Full steer
            // comes at 0.9, short of the screen edge.
            float mag = math::InverseLerp(0.08f, 0.9f, std::abs(t));
            in.steer = t < 0 ? -mag : mag;
            break;
        }
        case MobileControlScheme::SteeringWheel:
            in.steer = steeringWheel ? steeringWheel->value() : 0;
            break;
        case MobileControlScheme::Joystick:
            if (joystick) {
                in.steer = joystick->value.x;
                // The stronger of pedal and stick wins. A stick at y = -0.6 leaves the throttle to
                // the pedal and brakes with at least 0.6.
                in.throttle = std::max(in.throttle, joystick->value.y);
                in.brake = std::max(in.brake, -joystick->value.y);
            }
            break;
    }
    return in;
}

void PlayerCanvas::Update() {
    // A finger on the screen brings the on-screen controls; keys or a controller put them away.
    // (The mouse is finger 0 and counts as neither.)
    for (const Touch& t : Input::touches())
        if (t.fingerId != 0 && t.phase == TouchPhase::Began) touchInUse_ = true;
    bool pad = false;
    for (int b = 0; b < static_cast<int>(GamepadButton::Count) && !pad; ++b)
        pad = Input::GetGamepadButtonDown(static_cast<GamepadButton>(b));
    // Tested after the touches, so a key press in the same frame as a new touch hides the
    // controls.
    if (Input::anyKeyDown() || pad) touchInUse_ = false;
    ApplyControllerButtons();
    // A zero width would divide by zero; the last position is kept instead.
    if (Screen::width > 0) tiltPosition = math::Clamp01(Input::mousePosition().x / Screen::width);
}

void PlayerCanvas::LateUpdate() {
    auto* vs = Engine::Current().FindSystem<VehicleSystem>();
    CarController* car = vs ? vs->playerCar() : nullptr;
    if (!car) return;
    // Reversing shows as positive speed. At 120 km/h, half of the 240 scale, the needle stands at
    // 0 degrees.
    float kmh = std::abs(car->speedKmh());
    if (speedText) speedText->text = std::to_string(int(kmh));
    // Needles sweep from 120 degrees (zero) to -120 degrees (full scale).
    if (speedNeedle)
        speedNeedle->transform().SetLocalEulerAngles(
            Vec3(0, 0, math::Lerp(120.0f, -120.0f, kmh / 240.0f)));
    if (rpmNeedle)
        rpmNeedle->transform().SetLocalEulerAngles(
            Vec3(0, 0, math::Lerp(120.0f, -120.0f, car->engineRpm() / car->tuning().maxRpm)));
}

}  // namespace engine
