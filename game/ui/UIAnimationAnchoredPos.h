#pragma once
// Slides an element's anchored position between its authored place and that place + `offset`.
// With the defaults the element jumps out by `offset` and slides back in.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIAnimationAnchoredPos : public UIAnimationBase {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 offset{0};
    bool resetOnStart = true;  // jump to the start of the slide first
    bool inverse = true;       // slide from the offset place back to the authored one

    // Records the authored place (the current anchored position) and the offset place.
    void Initialize() override;
    engine::Tween PlayTween() override;

    const engine::Vec2& startPosition() const { return startPosition_; }
    const engine::Vec2& endPosition() const { return endPosition_; }

  private:
    engine::Vec2 startPosition_{0};
    engine::Vec2 endPosition_{0};
};

}  // namespace game
