#pragma once
// A one-axis slider: a track with a draggable knob, reporting a normalised value, 0 at the
// low end (left or bottom) and 1 at the high end. Positions are in the track's local space,
// whose origin is the track's centre; the knob is a child anchored at that centre.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace game {

class SimpleSliderPointer;

class SimpleSlider : public engine::Component {
  public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    std::function<void(float)> OnValueChanged;                // single subscriber; not saved
    engine::Ref<engine::RectTransform> sliderRectTransform;   // the track
    engine::Ref<engine::RectTransform> pointerRectTransform;  // the knob
    engine::Ref<SimpleSliderPointer> pointer;                 // the knob's drag reporter
    Direction direction = Direction::Horizontal;
    bool initialized = false;
    float slideDistance = 0;  // half the track's length along `direction`, kept up to date
    float normalizedValue = 0;

    void Awake() override { EnsureInitialized(); }
    void LateUpdate() override;

    float NormalizedValue() const { return normalizedValue; }
    // Stores and reports `value` as given; the knob stops at the ends of the track.
    void SetNormalizedValue(float value);
    // Measures the track and listens to the knob, once.
    void EnsureInitialized();
    // For scene event bindings: ignores a missing event.
    void OnDragBase(engine::PointerEventData* data);
    void OnDrag(engine::PointerEventData& e);

  private:
    void PlaceKnob(float alongAxis);
    // Takes the track's current length; true when it changed.
    bool Measure();
};

}  // namespace game
