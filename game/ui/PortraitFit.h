#pragma once
// Grows a fixed-size panel on an upright phone, where the canvas is the landscape design's
// width but far taller: the panel is scaled to nearly fill the width, up to `maxScale`.
#include "engine/core/Component.h"

namespace game {

class PortraitFit : public engine::Component {
  public:
    float maxScale = 1.5f;
    // Below 1, a panel wider than the canvas (in any orientation) also shrinks to fit, down
    // to this.
    float minScale = 1;
    float widthShare = 0.97f;
    void LateUpdate() override;
};

}  // namespace game
