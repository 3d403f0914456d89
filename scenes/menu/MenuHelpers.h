#pragma once
// Small behaviours of the menu scene's artwork.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
class Graphic;
}  // namespace engine

namespace game {
class GarageController;
}

namespace scenes {

// Lets taps through the loading cover once it is see-through: the cover is never switched off,
// only faded, so without this it would swallow every tap on the screens below it.
class CoverInputGate : public engine::Component {
  public:
    engine::Ref<engine::Graphic> cover;
    void LateUpdate() override;
};

// Keeps a bottom-anchored group clear of the banner ad: its anchored y is the banner's height
// in this canvas's units (the banner sits on its own canvas with its own scale) plus `margin`.
class BannerClearance : public engine::Component {
  public:
    static constexpr float kBannerHeight = 135;  // on a 1920 x 1080 canvas matched half-way
    engine::Ref<engine::CanvasScaler> scaler;
    float margin = 16;
    // For a full-screen element: raise its bottom edge instead of moving it, so what is
    // anchored to its bottom sits above the banner.
    bool insetBottom = false;
    void LateUpdate() override;

  private:
    int width_ = -1, height_ = -1;
};

namespace menu {

// Keeps a garage button (Customise) shown only while the car on show is one the player owns.
class ShowForOwnedCar : public engine::Component {
  public:
    engine::Ref<game::GarageController> garage;
    void LateUpdate() override;
};

}  // namespace menu

}  // namespace scenes
