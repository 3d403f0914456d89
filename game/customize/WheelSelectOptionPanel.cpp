/*
 * Shows the options as dots under one parent and moves that parent, so the chosen dot comes to the
 * fixed centre. SetIndex builds the dots when the count changes and jumps to the selection; Prev
 * and Next report the new index and slide there. Opacity is worked out from the column's current
 * position, so it has to be refreshed after each move, including during the slide.
 */
#include "game/customize/WheelSelectOptionPanel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;

namespace {

engine::Image* CopyDot(const engine::Image& sample, engine::Transform* parent, int i) {
    engine::GameObject* o = engine::GameObject::Create("Dot " + std::to_string(i), parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    if (auto* from = sample.GetComponent<engine::RectTransform>()) {
        rt->anchorMin = from->anchorMin;
        rt->anchorMax = from->anchorMax;
        rt->pivot = from->pivot;
        rt->sizeDelta = from->sizeDelta;
    }
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = sample.sprite;
    img->type = sample.type;
    img->color = sample.color;
    // Dots are only for show and must not catch pointer input.
    img->raycastTarget = false;
    return img;
}

}  // namespace

void WheelSelectOptionPanel::SetIndex(int currentIdx, int count) {
    SelectOptionPanel::SetIndex(currentIdx, count);
    engine::Image* sample = dotSample.Get();
    if (!sample) return;
    engine::Transform* parent = sample->transform().parent();
    dotParentRectTransform =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Dots are rebuilt only for a different count; otherwise the existing ones are kept and just
    // the column moves.
    if (static_cast<int>(dotImages.size()) != count) {
        for (auto& dot : dotImages)
            if (dot) engine::DestroyImmediate(&dot->gameObject());
        dotImages.clear();
        sample->gameObject().SetActive(true);
        for (int i = 0; i < count; ++i) {
            engine::Image* dot = CopyDot(*sample, parent, i);
            // Dot i hangs at -120 * i by default and the column is raised by 120 * index. For
            // index 2, dot 2 lands at 240 - 240 = 0 and dot 3 at -120.
            dot->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(0, -dotSpacing * i);
            dotImages.emplace_back(dot);
        }
    }
    // The sample is only a template and shares the dots' parent, so it would show as an extra dot.
    sample->gameObject().SetActive(false);
    if (dotParentRectTransform)
        dotParentRectTransform->anchoredPosition = Vec2(0, dotSpacing * index);
    // Opacities read the column's position, so this must follow the move above.
    UpdateDotOpacities();
    UpdateButtons();
}

void WheelSelectOptionPanel::UpdateDotOpacities() {
    if (!dotParentRectTransform) return;
    const float y = dotParentRectTransform->anchoredPosition.y;
    for (auto& dot : dotImages) {
        if (!dot) continue;
        auto* rt = dot->GetComponent<engine::RectTransform>();
        const float d = y + (rt ? rt->anchoredPosition.y : 0);
        // Distances from -200 to 200 map to 0 to 1, and opacity peaks in the middle. At 0, f is
        // 0.5 and alpha 1; at 120 either way alpha is 0.4; at 200 it reaches 0.
        const float f = engine::math::InverseLerp(-200, 200, d);
        dot->color = engine::Color(1, 1, 1, 1 - std::fabs(2 * f - 1));
    }
}

void WheelSelectOptionPanel::UpdateButtons() {
    if (imageButtonPrev)
        imageButtonPrev->sprite = index <= 0 ? imageButtonSpriteDisabled : imageButtonSpriteEnabled;
    if (imageButtonNext)
        imageButtonNext->sprite =
            index < total - 1 ? imageButtonSpriteEnabled : imageButtonSpriteDisabled;
}

void WheelSelectOptionPanel::Prev() {
    if (index <= 0) return;
    --index;
    // The handler runs before the buttons and dots are updated, and both of those read index
    // afresh.
    if (OnIndexChanged) OnIndexChanged(index);
    UpdateButtons();
    SlideDots();
}

void WheelSelectOptionPanel::Next() {
    if (index >= total - 1) return;
    ++index;
    if (OnIndexChanged) OnIndexChanged(index);
    UpdateButtons();
    SlideDots();
}

void WheelSelectOptionPanel::SlideDots() {
    // Two slides at once would fight over the column's position. The new target comes from index,
    // not from where the column is now, so quick presses still end exactly on a dot.
    if (dotTranslateTween.IsActive()) dotTranslateTween.Kill();
    engine::RectTransform* parent = dotParentRectTransform.Get();
    if (!parent) return;
    // The slide can outlast the panel, so the callback holds a Ref it can test instead of a bare
    // pointer.
    engine::Ref<WheelSelectOptionPanel> self(this);
    dotTranslateTween = engine::DOAnchorPosY(*parent, dotSpacing * index, 0.35f).OnUpdate([self] {
        if (self) self->UpdateDotOpacities();
    });
}

void WheelSelectOptionPanel::Update() {
    if (wheelRectTransform)
        wheelRectTransform->transform().Rotate(engine::Vec3(0, 0, 100 * engine::Time::deltaTime()));
}

}  // namespace game
