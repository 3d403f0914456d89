/*
 * Drives a column whose slots stay put while the marker moves between them. Awake lays out the
 * fixed parts, and SetIndex takes over a new selection at once, without fading. Prev and Next
 * change the index by one, report it through OnIndexChanged, then move the marker and fade the
 * arrows. Dots and marker both get their height from SlotHeight, which keeps them lined up.
 */
#include "game/customize/TireOptionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void TireOptionPanel::Awake() {
    for (size_t i = 0; i < dotImages.size(); ++i)
        if (auto* rt = RectOf(dotImages[i].Get()))
            rt->anchoredPosition = Vec2(0, SlotHeight(static_cast<int>(i)));
    if (auto* rt = RectOf(imageBar.Get())) {
        rt->anchoredPosition = Vec2(0);
        // Slot 0 sits at (0 - 3) * -60 = 180 and slot 6 at -180, so 360 spans seven slots. The
        // arrows at 252 and -252 lie 72 beyond those ends.
        rt->sizeDelta.y = 360;
    }
    if (auto* rt = RectOf(imageButtonPrev.Get())) rt->anchoredPosition = Vec2(0, 252);
    if (auto* rt = RectOf(imageButtonNext.Get())) rt->anchoredPosition = Vec2(0, -252);
}

void TireOptionPanel::SetIndex(int currentIdx, int count) {
    SelectOptionPanel::SetIndex(currentIdx, count);
    // Slots past the options offered stay out of sight.
    for (size_t i = 0; i < dotImages.size(); ++i)
        if (dotImages[i]) dotImages[i]->gameObject().SetActive(static_cast<int>(i) < count);
    if (wheelRectTransform) wheelRectTransform->anchoredPosition = Vec2(0, SlotHeight(index));
    UpdateButtons(false);
}

void TireOptionPanel::Prev() {
    if (index <= 0) return;
    --index;
    // The handler sees the new index before the marker moves. The lines below read the member
    // again, so they follow a change the handler makes to it.
    if (OnIndexChanged) OnIndexChanged(index);
    if (wheelRectTransform) wheelRectTransform->anchoredPosition = Vec2(0, SlotHeight(index));
    UpdateButtons(true);
}

void TireOptionPanel::Next() {
    // An empty list stops here too, since index 0 is not below total - 1 = -1.
    if (index >= total - 1) return;
    ++index;
    if (OnIndexChanged) OnIndexChanged(index);
    if (wheelRectTransform) wheelRectTransform->anchoredPosition = Vec2(0, SlotHeight(index));
    UpdateButtons(true);
}

void TireOptionPanel::UpdateButtons(bool animate) {
    // A fade still running would keep writing its colour over the one set below, so both are
    // stopped first, even when the change is immediate.
    if (tweenPrevButtonColor.IsActive()) tweenPrevButtonColor.Kill();
    if (tweenNextButtonColor.IsActive()) tweenNextButtonColor.Kill();
    // With a single option both arrows come out disabled: 0 <= 0 for prev, and 0 < 0 fails for
    // next.
    const engine::Color prev = index <= 0 ? disabledColor : enabledColor;
    const engine::Color next = index < total - 1 ? enabledColor : disabledColor;
    if (!animate) {
        if (imageButtonPrev) imageButtonPrev->color = prev;
        if (imageButtonNext) imageButtonNext->color = next;
        return;
    }
    if (imageButtonPrev) tweenPrevButtonColor = engine::DOColor(*imageButtonPrev, prev, 0.35f);
    if (imageButtonNext) tweenNextButtonColor = engine::DOColor(*imageButtonNext, next, 0.35f);
}

void TireOptionPanel::Update() {
    if (wheelRectTransform)
        wheelRectTransform->transform().Rotate(engine::Vec3(0, 0, 100 * engine::Time::deltaTime()));
}

}  // namespace game
