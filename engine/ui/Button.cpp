/*
 * Raises onClick for pointer clicks and Press calls while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*e*/) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
