#pragma once
// Base of the touchable widgets: an interactable flag (combined with the canvas groups above)
// and a colour-tint transition of a target graphic between normal, highlighted, pressed and
// disabled states.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Bytes(245, 245, 245);
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when not set

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    State currentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    bool isPointerDown() const { return pointerDown_; }

  private:
    State StateFor(bool canInteract) const;
    void ApplyState(bool instant);
    void ApplyState(bool instant, State s);
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
