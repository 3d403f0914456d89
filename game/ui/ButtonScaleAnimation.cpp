/*
 * Tweens the button to its pressed or released scale, first killing the tween still running so the
 * two do not compete.
 */
#include "game/ui/ButtonScaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::math::InverseLerp;

void ButtonScaleAnimation::OnPointerDown(engine::PointerEventData& /*e*/) {
    KillTween();
    // This is the share of the way left: at scale 0.95 with the default sizes it is 0.5, so the
    // tween takes 0.1 s.
    float f = InverseLerp(targetScale.x, normalScale.x, transform().localScale().x);
    tween = engine::DOScale(transform(), engine::Vec3(targetScale, 1), f * scaleDuration);
}

void ButtonScaleAnimation::OnPointerUp(engine::PointerEventData& /*e*/) {
    KillTween();
    float f = InverseLerp(normalScale.x, targetScale.x, transform().localScale().x);
    tween = engine::DOScale(transform(), engine::Vec3(normalScale, 1), f * scaleDuration);
}

void ButtonScaleAnimation::KillTween() {
    if (tween.IsActive()) tween.Kill();
    tween = {};
}

}  // namespace game
