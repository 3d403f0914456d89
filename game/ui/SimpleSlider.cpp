#include "game/ui/SimpleSlider.h"

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/SimpleSliderPointer.h"

namespace game {
namespace {

// The track's size: its laid-out rectangle, laying the interface out first when the slider
// is set up before the first layout of its canvas (scene loads wake objects before that).
engine::Vec2 TrackSize(engine::RectTransform& track) {
    if (track.rect().width <= 0 && track.rect().height <= 0)
        if (auto* ui = engine::Engine::Current().FindSystem<engine::UiSystem>()) ui->Layout();
    const engine::Rect& r = track.rect();
    if (r.width > 0 || r.height > 0) return {r.width, r.height};
    return track.sizeDelta;  // not under a canvas: the authored size
}

}  // namespace

void SimpleSlider::EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    Measure();
    if (SimpleSliderPointer* knob = pointer.Get()) {
        engine::Ref<SimpleSlider> self(this);
        knob->OnDragging = [self](engine::PointerEventData& e) {
            if (self) self->OnDrag(e);
        };
    }
}

void SimpleSlider::SetNormalizedValue(float value) {
    normalizedValue = value;
    EnsureInitialized();
    PlaceKnob(engine::math::Lerp(-slideDistance, slideDistance, value));
    if (OnValueChanged) OnValueChanged(normalizedValue);
}

void SimpleSlider::OnDragBase(engine::PointerEventData* data) {
    if (data) OnDrag(*data);
}

bool SimpleSlider::Measure() {
    engine::RectTransform* track = sliderRectTransform.Get();
    if (!track) return false;
    engine::Vec2 size = TrackSize(*track);
    float distance = 0.5f * (direction == Direction::Horizontal ? size.x : size.y);
    if (distance == slideDistance) return false;
    slideDistance = distance;
    return true;
}

void SimpleSlider::LateUpdate() {
    // A track stretched by its anchors gets its size at layout, which may come after the
    // value was set (a scene build sets values before its first layout) or change later.
    if (initialized && Measure())
        PlaceKnob(engine::math::Lerp(-slideDistance, slideDistance, normalizedValue));
}

void SimpleSlider::OnDrag(engine::PointerEventData& e) {
    Measure();
    engine::RectTransform* track = sliderRectTransform.Get();
    engine::Vec2 local;
    if (!track || !track->ScreenPointToLocal(e.position, local)) return;
    float along = direction == Direction::Horizontal ? local.x : local.y;
    PlaceKnob(engine::math::Clamp(along, -slideDistance, slideDistance));
    normalizedValue = engine::math::InverseLerp(-slideDistance, slideDistance, along);
    if (OnValueChanged) OnValueChanged(normalizedValue);
}

void SimpleSlider::PlaceKnob(float alongAxis) {
    engine::RectTransform* knob = pointerRectTransform.Get();
    if (!knob) return;
    knob->anchoredPosition = direction == Direction::Horizontal ? engine::Vec2(alongAxis, 0)
                                                                : engine::Vec2(0, alongAxis);
}

}  // namespace game
