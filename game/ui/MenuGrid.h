#pragma once
// Lays out its children in a grid of `columns`, left to right and top to bottom, centred: a
// short last row is centred too. Laid out again whenever the number of children changes.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class MenuGrid : public engine::Component {
  public:
    int columns = 5;
    engine::Vec2 cell{300, 250};
    engine::Vec2 spacing{24, 24};
    void LateUpdate() override;

  private:
    int placed_ = -1;
};

}  // namespace game
