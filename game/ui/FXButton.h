#pragma once
// Sweeps a button's first child (a shine picture) across it from left to right, endlessly.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class FXButton : public engine::Component {
  public:
    float border = 300;  // units either side of the centre
    float time = 1;      // seconds per sweep
    engine::Ease ease = engine::Ease::Linear;

    void Start() override;

  private:
    engine::Tween tween_;
};

}  // namespace game
