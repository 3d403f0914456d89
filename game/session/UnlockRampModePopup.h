#pragma once
// Announces the ramp mode. Opening it is what unlocks the mode; "play now" starts its first
// level at once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UnlockRampModePopup : public engine::Component {
  public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::RectTransform> main;
    engine::Ref<engine::GameObject> imageRampMode;
    engine::Ref<engine::GameObject> imageFlyMode;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float showDuration = 0.35f;
    std::function<void()> CloseAction;    // declared; nothing runs it
    std::function<void()> PlayNowAction;  // declared; nothing runs it

    void Awake() override;
    void Show();
    void Close();
    void Later();
    void PlayNow();
    void SetUnlockRampMode(bool flag);

  private:
    engine::Color bgColor = engine::Color::Black();
};

}  // namespace game
