/*
 * Sets the start colour at once, before any delay, then tweens to the end colour; without an image
 * it warns and returns an empty tween.
 */
#include "game/ui/UIAnimationImage.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace game {

engine::Tween UIAnimationImage::PlayTween() {
    engine::Image* img = image.Get();
    if (!img) {
        engine::Log::Warning("UIAnimationImage on " + name() + " has no image");
        return engine::Tween();
    }
    img->color = startValue;
    return Keep(engine::DOColor(*img, endValue, duration));
}

}  // namespace game
