#pragma once
// Tweens an image's colour from `startValue` to `endValue`.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class Image;
}

namespace game {

class UIAnimationImage : public UIAnimationBase {
  public:
    engine::Ref<engine::Image> image;
    engine::Color startValue = engine::Color::White();
    engine::Color endValue = engine::Color::White();
    bool disableTouch = true;  // kept for authored data; an image has no touch to turn off

    engine::Tween PlayTween() override;
};

}  // namespace game
