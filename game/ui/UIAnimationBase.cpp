#include "game/ui/UIAnimationBase.h"

namespace game {

void UIAnimationBase::StopTween() {
    if (tween.IsActive()) tween.Kill();
    tween = engine::Tween();
}

engine::Tween UIAnimationBase::Keep(engine::Tween started) {
    started.SetEase(curve).SetDelay(delay);
    tween = started;
    return tween;
}

}  // namespace game
