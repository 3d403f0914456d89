#pragma once
// The in-play HUD: pause and replay buttons forwarded to optional callbacks, a badge with the
// number of resets left, a short checkpoint notice, the run's timer and the names of the tricks
// just landed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // The trick pop-up: its group and its lines, one trick each.
    engine::Ref<engine::CanvasGroup> trickCanvasGroup;
    std::vector<engine::Ref<engine::Text>> trickLines;

    void Pause();
    void Replay();
    void Show() override;
    void Update() override;
    void SetResetRemainingCount(int32_t count);
    void SetBackButtonEnabled(bool flag);
    void ShowCheckPointNotification();
    // Shows `lines` ("BACK FLIP +500", ...) for a moment; a new landing replaces the last.
    void ShowTrickPopup(const std::vector<std::string>& lines);

    int32_t ResetRemainingCount() const { return resetRemainingCount; }

  private:
    engine::Tween showCheckPointTween;
    engine::Tween showTrickTween;
    int32_t resetRemainingCount = 0;
};

}  // namespace game
