#pragma once
// Pops its object in each time it is enabled: fades its canvas group from 0 and grows from
// `fromScale`, with a slight overshoot. `realTime` keeps it moving while the game is paused.
#include "engine/core/Component.h"

namespace game {

class PopIn : public engine::Component {
  public:
    float duration = 0.32f;
    float fromScale = 0.86f;
    bool realTime = false;
    void OnEnable() override;
};

}  // namespace game
