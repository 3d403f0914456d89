#pragma once
// The player's on-screen driving canvas: three groups the game shows and hides (controller
// buttons, top buttons, gauges) and the widgets of the four mobile control schemes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/DriveInput.h"

namespace engine {

class GameObject;
class Text;
class Image;
class CarControlButton;
class SteeringWheelWidget;
class JoystickWidget;

// 0 buttons, 1 tilt (mouse x on desktop), 2 steering wheel, 3 joystick.
enum class MobileControlScheme { Buttons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class PlayerCanvas : public Component {
  public:
    Ref<GameObject> controllerButtons;
    Ref<GameObject> topButtons;
    Ref<GameObject> gauges;

    // Scheme roots under `controllerButtons`, one active at a time.
    Ref<GameObject> buttonsScheme;
    Ref<GameObject> tiltScheme;
    Ref<GameObject> wheelScheme;
    Ref<GameObject> joystickScheme;

    // Widgets.
    Ref<CarControlButton> gasButton, brakeButton, leftButton, rightButton, handbrakeButton;
    Ref<SteeringWheelWidget> steeringWheel;
    Ref<JoystickWidget> joystick;
    Ref<Image> speedNeedle, rpmNeedle;
    Ref<Text> speedText;

    void SetControllerButtonsVisible(bool on);
    void SetTopButtonsVisible(bool on);
    void SetGaugesVisible(bool on);
    void SetAllVisible(bool on);
    // Shows the widgets of `scheme` only; Read follows it.
    void ShowScheme(MobileControlScheme scheme);
    MobileControlScheme scheme() const { return scheme_; }

    // What the on-screen controls ask for under the current scheme (nothing while hidden).
    DriveInput Read() const;
    // Horizontal pointer position in 0..1 for the tilt scheme (mouse x on desktop).
    float tiltPosition = 0.5f;

    // The tilt scheme follows the mouse on desktop; gauges follow the player car.
    void Update() override;
    void LateUpdate() override;

  private:
    MobileControlScheme scheme_ = MobileControlScheme::Buttons;
};

}  // namespace engine
