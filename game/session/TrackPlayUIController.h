#pragma once
// The in-play HUD: pause and replay buttons forwarded to optional callbacks, a badge with the
// number of resets left, a short checkpoint notice and the run's timer.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/BaseUIController.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TrackPlayUIController : public BaseUIController {
  public:
    engine::Ref<engine::CanvasGroup> checkPointCanvasGroup;
    engine::Ref<engine::Text> textResetCount;
    engine::Ref<engine::GameObject> backButton;
    std::function<void()> OnPause;
    std::function<void()> OnReplay;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The run's time, from the moment the car can be driven to the landing.
    engine::Ref<engine::Text> textTimer;

    void Pause();
    void Replay();
    void Show() override;
    void Update() override;
    void SetResetRemainingCount(int32_t count);
    void SetBackButtonEnabled(bool flag);
    void ShowCheckPointNotification();

    int32_t ResetRemainingCount() const { return resetRemainingCount; }

  private:
    engine::Tween showCheckPointTween;
    int32_t resetRemainingCount = 0;
};

}  // namespace game
