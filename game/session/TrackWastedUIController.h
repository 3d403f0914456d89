#pragma once
// The wasted screen: fades in over a second and forwards its retry button.
#include <functional>

#include "engine/core/Object.h"
#include "game/ui/BaseUIController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class TrackWastedUIController : public BaseUIController {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> retryButtonRectTransform;
    engine::Ref<engine::RectTransform> continueButtonRectTransform;
    std::function<void()> OnRetry;
    std::function<void()> OnContinue;

    void Show() override;
    void Retry();
    void Continue();
};

}  // namespace game
