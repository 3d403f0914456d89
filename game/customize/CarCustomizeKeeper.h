#pragma once
// Pushes a car's two customisation colours into its body renderers as per-renderer overrides,
// so cars sharing one body material can each show their own paint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/customize/CarCustomizeProperty.h"

namespace engine {
class Renderer;
}

namespace game {

class CarCustomizeKeeper : public engine::Component {
  public:
    CarCustomizeProperty property;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<int> materialIndices;  // parallel to renderers: the slot that takes the paint

    static int shaderId_Maincolor;
    static int shaderId_DecalColor;
    static int shaderId_MainTex;

    void UpdateMaterialProperty();

    // Ride height already given to a drivable car's wheel mounts, so applying again moves
    // them by the difference only.
    float appliedSuspension = 0;
};

}  // namespace game
