/*
 * Works out which of four looks a widget should have and fades its target graphic to the matching
 * colour. The pointer handlers record flags and then call ApplyState, while Update asks again each
 * frame to catch changes that raise no event. ApplyState remembers the state last shown, so
 * repeated calls start no new fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

Selectable::State Selectable::StateFor(bool canInteract) const {
    // The order is the priority: disabled hides a press, and a press still held shows as Pressed
    // after the pointer has left.
    if (!canInteract) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Selectable::State Selectable::currentState() const {
    return StateFor(IsInteractable());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    // Forgetting the shown state makes the next OnEnable apply the colour again, even if the state
    // is the same.
    shownOnce_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::White(), 0, true);
}

// Interactable changes anywhere above (a canvas group, the flag) show without an event. The
// look follows this frame's layout of the canvas groups, which spares a walk up the hierarchy
// per widget per frame; taps always check the groups as they are.
void Selectable::Update() {
    CanvasGroup::State groups;
    UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
    if (ui && ui->LaidOutGroupState(gameObject(), groups))
        ApplyState(false, StateFor(interactable && groups.interactable));
    else
        ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
    ApplyState(instant, currentState());
}

void Selectable::ApplyState(bool instant, State s) {
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (s) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    // OnEnable asks for an instant change, so a widget appears in its colour without fading from
    // white.
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
    // Only the press is refused here. A release always clears the flag, so a widget disabled while
    // held doesn't stay pressed.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*e*/) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*e*/) {
    pointerInside_ = false;
    ApplyState(false);
}

}  // namespace engine
