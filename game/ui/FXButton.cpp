/*
 * Places the first child `border` units left of centre and tweens it to the same distance right,
 * restarting there; childless buttons get no tween.
 */
#include "game/ui/FXButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void FXButton::Start() {
    if (transform().childCount() == 0) return;
    engine::Transform& child = *transform().GetChild(0);
    child.SetLocalPosition({-border, 0, 0});
    tween_ = engine::DOLocalMove(child, {border, 0, 0}, time)
                 .SetEase(ease)
                 .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
