#pragma once
// Lays the garage screen out for the window's shape each frame: tiles in a row along the
// roster strip, the stats panel beside the car on wide screens and above it on tall ones, and
// a camera field of view that keeps the whole car in view on a phone held upright.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}
namespace game {
class GarageCameraController;
}

namespace scenes {

class GarageLayout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> stats, actions, carName, title, content;
    engine::Ref<game::GarageCameraController> orbit;
    float tileStep = 244;
    float firstTileX = 40;

    void LateUpdate() override;
    // True when the last layout was for a tall (portrait) window.
    bool portrait() const { return portrait_; }

private:
    bool portrait_ = false;
};

}  // namespace scenes
