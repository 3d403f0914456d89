#pragma once
// A panel over the bottom of the screen that names the driving keys in use (as bound in the
// settings) for a few seconds, then fades away. The first level shows it so a new player on a
// keyboard knows how to drive.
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
    // Hidden until the player's car takes the player's input (after a level's intro).
    bool waitForControl = false;

    // Builds the panel under a canvas (or any full-screen element) and starts its timer.
    static KeysHint& Build(engine::Transform& canvas, bool waitForControl = false);

    // "Up / W" for the throttle, from the bindings in force.
    static std::string KeysText(int action);

    void Start() override;

private:
    engine::Routine ShowThenFade();
};

}  // namespace game
