/*
 * Fades in the backdrop and the content while the main panel grows from half size, and holds back
 * clicks until that growth ends. Showing the popup also writes the unlock to the user data, so it
 * stands whichever way the player leaves. Playing now stores the mode and track first and then
 * loads a scene.
 */
#include "game/session/UnlockRampModePopup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/GameMode.h"
#include "game/profile/UserData.h"

namespace game {

void UnlockRampModePopup::Awake() {
    if (bg) bgColor = bg->color;
}

void UnlockRampModePopup::Show() {
    if (UserData::current) UserData::current->numTrackFallBreakUnlocked = 1;
    gameObject().SetActive(true);  // wakes the popup, which captures bgColor, on first use
    if (bg) {
        // A fade left over from an earlier showing would go on writing the colour against the new
        // one.
        engine::Tweens::Kill(bg.Get());
        engine::Color clear = bgColor;
        clear.a = 0;
        bg->color = clear;
        engine::DOColor(*bg, bgColor, 0.25f);
    }
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.Get());
        canvasGroup->blocksRaycasts = false;
        canvasGroup->alpha = 0;
        engine::DOFade(*canvasGroup, 1, showDuration);
    }
    if (main) {
        engine::Tweens::Kill(&main->transform());
        main->transform().SetLocalScale({0.5f, 0.5f, 1});
        // The callback holds its own reference and tests it, since the group may be gone when the
        // tween ends.
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        engine::DOScale(main->transform(), 1.0f, showDuration)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([group] {
                if (group) group->blocksRaycasts = true;
            });
    } else if (canvasGroup) {
        // With no panel there is no tween end to wait for.
        canvasGroup->blocksRaycasts = true;
    }
}

void UnlockRampModePopup::Close() {
    gameObject().SetActive(false);
}

void UnlockRampModePopup::Later() {
    Close();
}

void UnlockRampModePopup::PlayNow() {
    if (UserData::current) {
        UserData::current->currentModeSelected = GameMode::FallBreak;
        UserData::current->currentTrackSelected = 0;
    }
    engine::Engine::Current().scenes().LoadScene(1);
}

void UnlockRampModePopup::SetUnlockRampMode(bool flag) {
    if (imageRampMode) imageRampMode->SetActive(flag);
    if (imageFlyMode) imageFlyMode->SetActive(!flag);
}

}  // namespace game
