/*
 * Restarts a scale tween and, where there is a canvas group, a fade on each enable.
 */
#include "game/ui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void PopIn::OnEnable() {
    auto& t = transform();
    engine::Tweens::Kill(&t);
    t.SetLocalScale(engine::Vec3(fromScale, fromScale, 1));
    engine::DOScale(t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(realTime);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(group);
        group->alpha = 0;
        // The fade finishes before the growth: 0.256 s against 0.32 s by default.
        engine::DOFade(*group, 1, duration * 0.8f).SetUpdate(realTime);
    }
}

}  // namespace game
