#pragma once
// Base of every screen and popup: shows and hides the screen by activating its root object,
// runs one-shot callbacks on show and hide, and raises a transparent input blocker for a while
// (typically as long as the screen's opening or closing animation).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseUIController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> blocker;  // full-screen transparent object over the screen
    float showBlockDuration = 1;              // how long derived screens block input when they open
    float hideBlockDuration = 1;              // ... and when they close
    // One-shot: run by the next Show / Hide, then cleared. Set it right before the call.
    std::function<void()> OnShow;
    std::function<void()> OnHide;

    // The screen's own active flag, whatever its parents are.
    bool IsActive() const;
    virtual void Show();
    virtual void Hide();
    // Activates or deactivates the screen's object and nothing else.
    virtual void SetActive(bool flag);
    // Blocks input for `duration` seconds of scaled time; nothing happens unless duration > 0.
    // Blocks are not counted: when two overlap, the first to end lowers the blocker.
    void Block(float duration);

  protected:
    // Runs the one-shot `OnShow` if set. Cleared before it runs, so the callback may set the
    // next one (or call Show again) without being lost or looping.
    void RunOnShow();
    void RunOnHide();
};

}  // namespace game
