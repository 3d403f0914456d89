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

void InitializeAll(const UIAnimationList& animations) {
    for (const auto& a : animations)
        if (a) a->Initialize();
}

void PlayAll(const UIAnimationList& animations) {
    for (const auto& a : animations)
        if (a) a->PlayTween();
}

}  // namespace game
