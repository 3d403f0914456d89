#pragma once
// Makes the listed canvases fit phones and tablets alike: tablet proportions (portrait aspect of
// 0.65 or wider) match the height, narrower phones match the width; a landscape window narrower
// than 16:9 matches the width as well, so the reference's width fits. Decided again whenever the
// window changes shape (a turned phone, a resized window).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace game {

class CanvasScalerMatch : public engine::Component {
  public:
    static constexpr float kTabletAspect = 0.65f;
    static constexpr float kWideAspect = 16.0f / 9.0f;

    void OnEnable() override;
    void LateUpdate() override;

    // Authored: the canvas scalers to adapt.
    std::vector<engine::Ref<engine::CanvasScaler>> arAanvasScaler;

  private:
    void Apply(bool log);
    int state_ = -1;
};

}  // namespace game
