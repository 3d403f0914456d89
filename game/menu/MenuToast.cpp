/*
 * Shows one message at a time by chaining two fades on a canvas group, with the hold as the delay
 * of the second. The object is active only while a message is on show.
 */
#include "game/menu/MenuToast.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void MenuToast::Show(const std::string& message) {
    message_ = message;
    gameObject().SetActive(true);
    if (text) text->text = message;
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Ends the earlier message's fade, which could otherwise hide the new one too soon.
    engine::Tweens::Kill(group);
    group->blocksRaycasts = false;  // never in the way of a tap
    group->alpha = 0;
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::DOFade(*group, 1, kFadeSeconds).SetUpdate(true).OnComplete([group, self] {
        engine::DOFade(*group, 0, kFadeSeconds)
            .SetDelay(kShortSeconds)
            .SetUpdate(true)
            .OnComplete([self] {
                if (self) self->SetActive(false);
            });
    });
}

// Alpha counts as well, so this is still false right after Show, before the fade-in has begun.
bool MenuToast::IsShowing() const {
    return gameObject().activeInHierarchy() && canvasGroup && canvasGroup->alpha > 0;
}

}  // namespace game
