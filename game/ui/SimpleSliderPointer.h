#pragma once
// Sits on a slider's knob and reports its drags to whoever listens (the slider).
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class SimpleSliderPointer : public engine::Component, public engine::IDragHandler {
  public:
    std::function<void(engine::PointerEventData&)> OnDragging;  // single subscriber

    void OnDrag(engine::PointerEventData& e) override {
        if (OnDragging) OnDragging(e);
    }
};

}  // namespace game
