/*
 * Each Show kills an earlier fade and starts again from transparent; without a canvas group the
 * panel simply appears, and Retry without a callback does nothing.
 */
#include "game/session/TrackWastedUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void TrackWastedUIController::Show() {
    SetActive(true);
    if (!canvasGroup) return;
    engine::Tweens::Kill(canvasGroup.Get());
    canvasGroup->alpha = 0;
    engine::DOFade(*canvasGroup, 1, 1);
}

void TrackWastedUIController::Retry() {
    if (OnRetry) OnRetry();
}

void TrackWastedUIController::Continue() {}

}  // namespace game
