#pragma once
// Turns an element steadily about its facing axis, in scaled time.
#include "engine/core/Component.h"

namespace game {

class SpinZ : public engine::Component {
  public:
    float degreesPerSecond = -240;
    void Update() override;
};

}  // namespace game
