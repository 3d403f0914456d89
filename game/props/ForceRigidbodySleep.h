#pragma once
// Holds its body asleep for the first `sleepFrame` + 1 physics steps, so a prop placed
// touching others does not jump at the start.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class ForceRigidbodySleep : public engine::Component {
public:
    int sleepFrame = 20;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
    int counter_ = 0;
};

}  // namespace game
