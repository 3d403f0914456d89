/*
 * Builds one tween sequence per fade: darken the image, raise fadeInCompleted, hold, clear the
 * image, raise fadeOutCompleted and switch the image off. Callers set the durations before
 * PlayFade and then poll the two flags.
 */
#include "game/cameras/TrackTransitionUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void TrackTransitionUIController::SetDurations(float fadeIn, float fadeOut, float dark) {
    fadeInDuration = fadeIn;
    fadeOutDuration = fadeOut;
    fullDarkDuration = dark;
}

void TrackTransitionUIController::PlayFade() {
    fadeInCompleted = false;
    fadeOutCompleted = false;
    if (!imageFade) return;
    engine::Image& image = *imageFade;
    image.gameObject().SetActive(true);
    image.color = engine::Color(0, 0, 0, 0);
    // An old sequence left alive could raise the flags just lowered, or hide the image in the
    // middle of the new fade.
    if (sequence_.IsActive()) sequence_.Kill();
    engine::Ref<TrackTransitionUIController> self(this);
    engine::Ref<engine::Image> img(&image);
    sequence_ = engine::Tweens::Sequence();
    sequence_.SetTarget(this);
    if (fadeInDuration > 0) {
        sequence_.Append(engine::DOFade(image, 1, fadeInDuration));
        sequence_.AppendCallback([self] {
            if (self) self->fadeInCompleted = true;
        });
    } else {
        // With no fade-in time the image is black at once and the flag is already up when PlayFade
        // returns.
        image.color = engine::Color(0, 0, 0, 1);
        fadeInCompleted = true;
    }
    sequence_.AppendInterval(fullDarkDuration);
    sequence_.Append(engine::DOFade(image, 0, fadeOutDuration));
    sequence_.AppendCallback([self, img] {
        if (!self) return;
        self->fadeOutCompleted = true;
        if (img) img->gameObject().SetActive(false);
    });
}

}  // namespace game
