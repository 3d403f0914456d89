#include "game/ui/UIAnimationCanvasGroup.h"

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::Tween UIAnimationCanvasGroup::PlayTween() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        engine::Log::Warning("UIAnimationCanvasGroup on " + name() + " has no canvas group");
        return engine::Tween();
    }
    // A fade of ours still running has already turned touch off: the value to give back is
    // the one it remembered, not the "off" it left behind.
    const bool overlapping = disableTouch && tween.IsPlaying() && !group->interactable;
    group->alpha = startValue;
    engine::Tween started = Keep(engine::DOFade(*group, endValue, duration));
    if (disableTouch) {
        if (!overlapping) rememberedInteractable_ = group->interactable;
        group->interactable = false;
        const int play = ++plays_;
        engine::Ref<UIAnimationCanvasGroup> self(this);
        auto restore = [self, play] {
            // Only the newest fade gives touch back, so an older one ending early does not.
            if (!self || play != self->plays_ || !self->canvasGroup) return;
            self->canvasGroup->interactable = self->rememberedInteractable_;
        };
        // A fade killed part-way gives touch back too, or its screen would come back dead.
        started.OnComplete(restore).OnKill(restore);
    }
    return started;
}

}  // namespace game
