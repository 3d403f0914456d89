#pragma once
// A short transient message drawn over the screen, like a phone's toast: it fades in, stays
// about two seconds and fades out. A new message replaces the one showing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class MenuToast : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kShortSeconds = 2.0f;  // how long a short message stays

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;

    void Show(const std::string& message);
    bool IsShowing() const;
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

}  // namespace game
