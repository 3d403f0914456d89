#pragma once
// Keeps an object turning: about its own axes (`isRound`) and/or by adding to its world Euler
// angles (`isRotate`), at `velocity` degrees per second per unit of `speed`. Spinners use it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class AutoRound : public engine::Component {
  public:
    bool isRound = false;
    bool isRotate = false;
    float speed = 0;
    engine::Vec3 velocity{0, -1, 0};

    void Update() override;
};

}  // namespace game
