/*
 * Replays a pop-in whenever its object is enabled, and chooses between landscape and portrait
 * places by the root canvas's size, or the window's when there is no sized canvas. A square counts
 * as landscape. OrientationLayout writes a position just when the orientation flips, while
 * PortraitShift writes one every frame, so a tween of the same anchoredPosition would be
 * overwritten by the latter.
 */
#include "scenes/play/screens/ScreenKit.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace scenes::screens {

using engine::RectTransform;
using engine::Vec2;

void PopIn::OnEnable() {
    auto& t = transform();
    // Tweens left from an earlier opening would go on writing the scale against the new ones.
    engine::Tweens::Kill(&t);
    t.SetLocalScale(engine::Vec3(fromScale, fromScale, 1));
    engine::DOScale(t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(realTime);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(group);
        group->alpha = 0;
        engine::DOFade(*group, 1, duration * 0.8f).SetUpdate(realTime);
    }
}

bool OrientationLayout::IsPortrait() {
    return engine::Screen::height > engine::Screen::width;
}

void OrientationLayout::Apply() {
    bool portrait = IsPortrait();
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        Vec2 size = canvas->rootCanvas().size();
        if (size.x > 0 && size.y > 0) portrait = size.y > size.x;
    }
    // The starting -1 matches neither orientation, so the first call gets past this check.
    if (applied_ == int(portrait)) return;
    applied_ = int(portrait);
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    const Place& p = portrait ? this->portrait : landscape;
    r->AnchorAt(p.anchor);
    r->anchoredPosition = p.position;
}

void PortraitShift::LateUpdate() {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    bool portrait = OrientationLayout::IsPortrait();
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        Vec2 size = canvas->rootCanvas().size();
        if (size.x > 0 && size.y > 0) portrait = size.y > size.x;
    }
    r->anchoredPosition = portrait ? portraitOffset : Vec2(0);
}

}  // namespace scenes::screens
