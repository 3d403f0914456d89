/*
 * Chooses between a landscape and a portrait placement by comparing height with width, so a square
 * counts as landscape. One component writes its placement only when the orientation flips, while
 * the other rewrites its offset on every late update.
 */
#include "game/ui/OrientationLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool OrientationLayout::IsPortrait() {
    return engine::Screen::height > engine::Screen::width;
}

void OrientationLayout::Apply() {
    bool portrait = IsPortrait();
    // The canvas's own shape wins over the window's: a canvas may be rendered off screen.
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        engine::Vec2 size = canvas->rootCanvas().size();
        if (size.x > 0 && size.y > 0) portrait = size.y > size.x;
    }
    // The -1 start value equals neither 0 nor 1, so the first call gets past this test.
    if (applied_ == int(portrait)) return;
    applied_ = int(portrait);
    auto* r = GetComponent<engine::RectTransform>();
    if (!r) return;
    // The local flag hides the member of the same name, hence the explicit this.
    const Place& p = portrait ? this->portrait : landscape;
    r->AnchorAt(p.anchor);
    r->anchoredPosition = p.position;
}

void PortraitShift::LateUpdate() {
    auto* r = GetComponent<engine::RectTransform>();
    if (!r) return;
    bool portrait = OrientationLayout::IsPortrait();
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        engine::Vec2 size = canvas->rootCanvas().size();
        if (size.x > 0 && size.y > 0) portrait = size.y > size.x;
    }
    r->anchoredPosition = portrait ? portraitOffset : engine::Vec2(0);
}

}  // namespace game
