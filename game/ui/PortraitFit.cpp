/*
 * Rescales the panel from the current canvas size on each late update, writing only on a change.
 */
#include "game/ui/PortraitFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PortraitFit::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* canvas = transform().root()->gameObject().GetComponent<engine::Canvas>();
    if (!rect || !canvas) return;
    engine::Vec2 size = canvas->size();
    float scale = 1;
    if (rect->sizeDelta.x > 0) {
        // A canvas 1000 wide and a panel 800 wide give 970 / 800, about 1.21.
        float fit = size.x * widthShare / rect->sizeDelta.x;
        if (size.y > size.x) scale = std::clamp(fit, 1.0f, maxScale);
        // Replaces the portrait result; the default minScale of 1 prevents shrinking.
        if (fit < 1) scale = std::max(minScale, fit);
    }
    if (transform().localScale().x != scale)
        transform().SetLocalScale(engine::Vec3(scale, scale, 1));
}

}  // namespace game
