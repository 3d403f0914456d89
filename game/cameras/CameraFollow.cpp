/*
 * Either trails the target at the offset measured in Start or tweens its look toward it, as isLook
 * chooses.
 */
#include "game/cameras/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void CameraFollow::Start() {
    if (target) offset = transform().position() - target->position();
}

void CameraFollow::Update() {
    if (!isLook || !target) return;
    engine::DOLookAt(transform(), target->position(), 0.2f).SetEase(engine::Ease::Linear);
}

void CameraFollow::LateUpdate() {
    if (isLook || !target) return;
    // Smoothing 5 at 0.02 seconds closes a tenth of the gap; the clamp stops a long frame
    // overshooting.
    float t = engine::math::Clamp01(smoothing * engine::Time::deltaTime());
    transform().SetPosition(
        engine::math::Lerp(transform().position(), target->position() + offset, t));
}

}  // namespace game
