#pragma once
// Keyboard and controller focus for every screen: arrows or the d-pad move a visible focus to
// the nearest button in the direction pressed, Return or A presses it. Only buttons a tap
// could reach take focus (shown, interactable and not covered by another screen), plus those
// of a scrolled list whose view is reachable, which is scrolled to show them. The focus shows
// while the keyboard or a controller is the last device used; the mouse or a finger hides it.
// Keys that a screen handled itself this frame (marked used) are left alone.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
}

namespace game {

class FocusNavigator : public engine::Component {
  public:
    // The process's navigator, made on first use and kept across scene loads.
    static FocusNavigator& Get();
    // True while a focus is shown on a reachable button: Return and A are then the focus's.
    static bool Showing();

    engine::Button* focused() const;
    // The buttons focus can reach now.
    static std::vector<engine::Button*> Reachable();
    // Where focus goes from `from` (or the screen's first choice without one) for a move in
    // `direction`; null when nothing lies that way.
    static engine::Button* Next(engine::Button* from, engine::Vec2 direction,
                                const std::vector<engine::Button*>& among);

    // Puts the focus on `button` (shown), as a screen that moves it itself does.
    void Focus(engine::Button* button) { Show(button); }

    // True while the player drives: the arrows and the d-pad are the car's then, not the focus's.
    static inline std::function<bool()> driving;

    void LateUpdate() override;

  private:
    void Show(engine::Button* button);
    void Hide();
    bool IsReachable(engine::Button* button) const;

    engine::Ref<engine::Button> focus_;
    bool visible_ = false;
    engine::Vec2 lastMouse_{0};
};

}  // namespace game
