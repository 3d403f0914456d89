#pragma once
// Lays the garage screen out for the window's shape each frame: tiles in a row along the
// roster strip, the stats panel beside the car on wide screens and above it on tall ones (the
// camera's ShowcaseFraming keeps the car clear of them). The strip scrolls to keep the shown
// car's tile in view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace game {
class GarageController;
}  // namespace game

namespace scenes {

class GarageLayout : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> stats, actions, carName, title, content;
    engine::Ref<game::GarageController> garage;
    engine::Ref<engine::ScrollRect> scroll;
    float tileStep = 244;
    float firstTileX = 40;

    // Left and right (arrows, d-pad, shoulders) step through the roster.
    void Update() override;
    void LateUpdate() override;
    // True when the last layout was for a tall (portrait) window.
    bool portrait() const { return portrait_; }

  private:
    void KeepShownTileInView();
    bool portrait_ = false;
    int lastShown_ = -1;
};

}  // namespace scenes
