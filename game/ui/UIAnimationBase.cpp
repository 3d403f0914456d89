/*
 * Holds the plumbing shared by the interface animations: a derived class makes a tween and passes
 * it through Keep, which StopTween later relies on. The frame arrival stands apart, starting up to
 * three tweens that it does not store.
 */
#include "game/ui/UIAnimationBase.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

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

void FrameArrival::Play(engine::Transform& frame, engine::CanvasGroup* group,
                        engine::RectTransform* rect, float order) const {
    // With the defaults, order 3 waits 0.25 + 3 * 0.05 = 0.4 s.
    float d = delay + interval * order;
    if (group) {
        engine::Tweens::Kill(group);
        // The start state is set now, not after the delay, so the frame stays hidden while it
        // waits.
        group->alpha = 0;
        engine::DOFade(*group, 1, duration).SetDelay(d);
    }
    engine::Tweens::Kill(&frame);
    frame.SetLocalScale(engine::Vec3(fromScale, fromScale, 1));
    engine::DOScale(frame, engine::Vec3(1), duration).SetDelay(d).SetEase(ease);
    if (rect) {
        engine::Tweens::Kill(rect);
        engine::Vec2 p = rect->anchoredPosition;
        rect->anchoredPosition = p + offset;
        engine::DOAnchorPos(*rect, p, duration).SetDelay(d).SetEase(ease);
    }
}

}  // namespace game
