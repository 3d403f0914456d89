#pragma once
// A touchable control that raises onClick when tapped while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Presses the button from code, as a tap would.
    void Press();
};

}  // namespace engine
