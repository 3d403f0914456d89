#pragma once
// The player's on-screen driving canvas: three groups the game shows and hides (controller
// buttons, top buttons, gauges) and the widgets of the four mobile control schemes.
#include "engine/core/Application.h"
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
// When the on-screen driving controls are drawn: with touch (a touch screen, or a finger on
// the screen, until the keyboard or a controller drives), always, or never.
enum class OnScreenControls { Auto = 0, Always = 1, Never = 2 };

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

    // The player's choice of when the on-screen controls show, for every play canvas.
    static inline OnScreenControls onScreenControls = OnScreenControls::Auto;

    // Whether play wants the on-screen controls now (intro and results hide them); they are
    // drawn when it does and touch is in use (see `onScreenControls`).
    void SetControllerButtonsVisible(bool on);
    bool touchInUse() const { return touchInUse_; }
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
    void ApplyControllerButtons();
    MobileControlScheme scheme_ = MobileControlScheme::Buttons;
    bool wanted_ = true;
    bool touchInUse_ = Screen::hasTouchScreen;
};

}  // namespace engine
