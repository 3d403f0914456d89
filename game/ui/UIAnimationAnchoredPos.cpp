/*
 * Initialize records both ends of the slide, and PlayTween runs between them, so Initialize has to
 * come first.
 */
#include "game/ui/UIAnimationAnchoredPos.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIAnimationAnchoredPos::Initialize() {
    if (!rectTransform) return;
    startPosition_ = rectTransform->anchoredPosition;
    // An authored place of (10, 0) with offset (0, 50) gives an end of (10, 50).
    endPosition_ = startPosition_ + offset;
}

engine::Tween UIAnimationAnchoredPos::PlayTween() {
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) {
        engine::Log::Warning("UIAnimationAnchoredPos on " + name() + " has no rect transform");
        return engine::Tween();
    }
    if (resetOnStart) rt->anchoredPosition = inverse ? endPosition_ : startPosition_;
    return Keep(engine::DOAnchorPos(*rt, inverse ? startPosition_ : endPosition_, duration, false));
}

}  // namespace game
