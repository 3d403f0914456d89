#pragma once
// Shrinks a button while it is held and lets it spring back on release. Each tween lasts in
// proportion to the distance still to go, so a quick tap that reverses halfway takes half the
// time back.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ButtonScaleAnimation : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
  public:
    float scaleDuration = 0.2f;
    engine::Vec2 targetScale{0.9f, 0.9f};  // pressed
    engine::Vec2 normalScale{1, 1};        // released

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void KillTween();

  private:
    engine::Tween tween;
};

}  // namespace game
