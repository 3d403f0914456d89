#pragma once
// Grows a fixed-size panel on an upright phone, where the canvas is the landscape design's
// width but far taller: the panel is scaled to nearly fill the width, up to `maxScale`.
#include "engine/core/Component.h"

namespace game {

class PortraitFit : public engine::Component {
  public:
    float maxScale = 1.5f;
    float widthShare = 0.97f;
    void LateUpdate() override;
};

}  // namespace game
