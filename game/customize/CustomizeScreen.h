#pragma once
// The opening and closing shared by every customisation screen: open with the screen's slide
// and fade tweens and the pop-up sound, close with a fade before the object is switched off.
// Unlike the plain screen base, OnShow and OnHide stay set after they run.
#include "engine/core/Object.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class Text;
}

namespace game {

class UIAnimationCanvasGroup;

class CustomizeScreen : public BaseUIController {
  public:
    UIAnimationList showAnimations;
    engine::Ref<UIAnimationCanvasGroup> fadeOutAnimation;

    void Show() override;
    void Hide() override;

  protected:
    // Runs after the opening tweens start, before the sound (the wheel screen reads the car).
    virtual void OnShowTweensStarted() {}
    // Runs right after the closing fade starts.
    virtual void OnHideFadeStarted() {}
    static void RaiseKept(const std::function<void()>& callback) {
        if (callback) callback();
    }
};

// "100": a price as a plain decimal integer.
void SetPriceText(engine::Text* text, int price);

}  // namespace game
