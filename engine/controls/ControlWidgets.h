#pragma once
// On-screen driving widgets. Each turns pointer events into one or two values in the range
// the car expects; the player canvas reads them. Values that ease do so on the fixed step,
// the rate the car takes its commands at, so a press drives alike at any frame rate.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// A pedal or steering button: its value eases to 1 while held and back to 0 when let go.
class CarControlButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    float sensitivity = 5;  // per second
    float gravity = 8;      // per second, when released
    bool pressed = false;
    float value = 0;

    void OnPointerDown(PointerEventData&) override { pressed = true; }
    void OnPointerUp(PointerEventData&) override { pressed = false; }
    void FixedUpdate() override;
};

// A wheel turned by dragging sideways; springs back when released.
class SteeringWheelWidget : public Component,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
  public:
    float maxAngle = 270;         // degrees at full lock
    float dragForFullLock = 220;  // pixels
    float returnSpeed = 540;      // degrees per second
    float angle = 0;
    bool held = false;

    float value() const { return angle / maxAngle; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData&) override { held = false; }
    void FixedUpdate() override;

  private:
    float startAngle_ = 0;
};

// A thumb stick: x steers, y up accelerates and down brakes.
class JoystickWidget : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
  public:
    float radius = 120;  // pixels of travel
    Vec2 value{0};

    void OnPointerDown(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData&) override { value = Vec2(0); }
};

}  // namespace engine
