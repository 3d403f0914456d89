/*
 * Opens and closes a screen in a fixed order, with a hook for derived screens inside each
 * sequence. Show cancels a pending closing fade before it activates the object, and Hide leaves
 * the object active until its fade completes.
 */
#include "game/customize/CustomizeScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace game {

void SetPriceText(engine::Text* text, int price) {
    if (text) text->text = std::to_string(price);
}

void CustomizeScreen::Show() {
    // A close still fading would switch the screen off under the player once it ends.
    if (engine::CanvasGroup* group =
            fadeOutAnimation ? fadeOutAnimation->canvasGroup.Get() : nullptr)
        if (engine::Tweens::Kill(group) > 0) group->interactable = true;
    gameObject().SetActive(true);
    // An earlier closing fade can have left the group transparent.
    if (fadeOutAnimation && fadeOutAnimation->canvasGroup) fadeOutAnimation->canvasGroup->alpha = 1;
    RaiseKept(OnShow);
    Block(showBlockDuration);
    PlayAll(showAnimations);
    OnShowTweensStarted();
    if (OneShotUIAudioHandler::current) OneShotUIAudioHandler::current->PlayPopupShow();
}

void CustomizeScreen::Hide() {
    RaiseKept(OnHide);
    Block(hideBlockDuration);
    UIAnimationCanvasGroup* fade = fadeOutAnimation.Get();
    engine::CanvasGroup* group = fade ? fade->canvasGroup.Get() : nullptr;
    // With nothing to fade the object is switched off at once, but the hook still runs so that
    // previews are restored.
    if (!group) {
        gameObject().SetActive(false);
        OnHideFadeStarted();
        return;
    }
    group->interactable = true;
    // The completion runs later, when either object may be gone, so both references are tested
    // there.
    engine::Ref<CustomizeScreen> self(this);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Tween t = fade->PlayTween();
    t.OnComplete([self, groupRef] {
        if (self) self->gameObject().SetActive(false);
        if (groupRef) groupRef->interactable = true;
    });
    OnHideFadeStarted();
}

}  // namespace game
