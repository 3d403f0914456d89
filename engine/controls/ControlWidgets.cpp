/*
 * Eases button and wheel values on the fixed step, and maps drags, measured from the press point,
 * to a clamped angle or a stick vector.
 */
#include "engine/controls/ControlWidgets.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace engine {

void CarControlButton::FixedUpdate() {
    float dt = Time::fixedDeltaTime();
    value = pressed ? math::MoveTowards(value, 1, sensitivity * dt)
                    : math::MoveTowards(value, 0, gravity * dt);
}

void SteeringWheelWidget::OnPointerDown(PointerEventData&) {
    held = true;
    // Drags add to this angle, so a wheel caught while springing back does not jump.
    startAngle_ = angle;
}

void SteeringWheelWidget::OnDrag(PointerEventData& e) {
    float dx = e.position.x - e.pressPosition.x;
    // With the defaults, dragging 110 pixels right from rest gives 135 degrees.
    angle = math::Clamp(startAngle_ + dx / dragForFullLock * maxAngle, -maxAngle, maxAngle);
}

void SteeringWheelWidget::FixedUpdate() {
    if (!held) angle = math::MoveTowards(angle, 0, returnSpeed * Time::fixedDeltaTime());
}

void JoystickWidget::OnDrag(PointerEventData& e) {
    Vec2 d = (e.position - e.pressPosition) / radius;
    float len = glm::length(d);
    value = len > 1 ? d / len : d;
}

}  // namespace engine
