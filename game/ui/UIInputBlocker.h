#pragma once
// Sits on a screen's full-screen blocker: takes every pointer event that reaches it, so nothing
// behind it, nor any parent, reacts while the blocker is up. Its graphic (a transparent image)
// is what the event system's ray casts hit.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class UIInputBlocker : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  public:
    int swallowed = 0;  // events taken since creation

    void OnPointerDown(engine::PointerEventData& e) override { Swallow(e); }
    void OnPointerUp(engine::PointerEventData& e) override { Swallow(e); }
    void OnPointerClick(engine::PointerEventData& e) override { Swallow(e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Swallow(e); }
    void OnDrag(engine::PointerEventData& e) override { Swallow(e); }
    void OnEndDrag(engine::PointerEventData& e) override { Swallow(e); }

  private:
    void Swallow(engine::PointerEventData& e) {
        e.Use();
        ++swallowed;
    }
};

}  // namespace game
