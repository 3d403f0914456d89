#pragma once
// Makes the listed canvases fit phones and tablets alike: tablet proportions (portrait aspect of
// 0.65 or wider) match the height, narrower phones match the width.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace game {

class CanvasScalerMatch : public engine::Component {
  public:
    static constexpr float kTabletAspect = 0.65f;

    void OnEnable() override;

    // Authored: the canvas scalers to adapt.
    std::vector<engine::Ref<engine::CanvasScaler>> arAanvasScaler;
};

}  // namespace game
