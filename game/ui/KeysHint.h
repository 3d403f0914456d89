#pragma once
// A panel at the left edge of the screen that names the driving keys in use (as bound in the
// settings) for a few seconds, then fades away. The first level shows it so a new player on a
// keyboard knows how to drive.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {

class KeysHint : public engine::Component {
  public:
    float showSeconds = 6;
    float fadeSeconds = 0.6f;
    // When set, the panel stays hidden (and its time does not run) until this says the
    // player is driving, e.g. once a level's intro is over.
    std::function<bool()> ready;

    // Builds the panel under a canvas (or any full-screen element) and starts its timer.
    static KeysHint& Build(engine::Transform& canvas, std::function<bool()> ready = {});

    // "Up / W" for the throttle, from the bindings in force.
    static std::string KeysText(int action);

    // (Re)started each time the panel is switched on, since switching off stops its routine.
    void OnEnable() override;

  private:
    engine::Routine ShowThenFade();
    bool done_ = false;
};

}  // namespace game
