#pragma once
// Keyboard and controller shortcuts for a button: the newest shown button with a shortcut takes
// the key, so the top-most screen answers. A button under a raised blocker, faded out or not
// interactable does not answer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

namespace game {

class KeyShortcut : public engine::Component {
  public:
    // Close, later and the like: Escape and a controller's East button.
    void UseForBack() {
        keys = {engine::KeyCode::Escape};
        pads = {engine::GamepadButton::East};
    }
    std::vector<engine::KeyCode> keys{engine::KeyCode::Return};
    std::vector<engine::GamepadButton> pads{engine::GamepadButton::South};
    // Screens that cover this button: while one is shown the shortcut does not answer.
    std::vector<engine::Ref<engine::GameObject>> blockedBy;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The button could take a press now: interactable, shown and not covered.
    bool Ready() const;

  private:
    long long enabledAt_ = 0;
};

// On a pause button: when the window loses focus or is minimised, the button is pressed as
// its key would press it (so not while a screen covers it), and play waits on the pause screen.
class PressOnAppPause : public engine::Component {
  public:
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
