#pragma once
// Fades a canvas group's alpha from `startValue` to `endValue`, optionally turning its touch
// off while the fade runs.
#include "engine/core/Object.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UIAnimationCanvasGroup : public UIAnimationBase {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float startValue = 0;
    float endValue = 1;
    // Clears "interactable" while the fade runs and restores it when the fade completes or is
    // killed. The restore is the returned tween's OnComplete and OnKill: a caller that sets
    // its own OnComplete still gets touch back when the tween ends.
    bool disableTouch = true;

    engine::Tween PlayTween() override;

  private:
    bool rememberedInteractable_ = true;
    int plays_ = 0;
};

}  // namespace game
