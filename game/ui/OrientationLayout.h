#pragma once
// Places an element one way on landscape windows and another on portrait ones; applied when
// the orientation changes, so tweens that move the element in between are left alone.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class OrientationLayout : public engine::Component {
  public:
    struct Place {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 position{0};
    };
    Place landscape;
    Place portrait;
    void Awake() override { Apply(); }
    // Again once the places are set: an element created shown wakes before they are.
    void Start() override {
        applied_ = -1;
        Apply();
    }
    void LateUpdate() override { Apply(); }
    static bool IsPortrait();

  private:
    void Apply();
    int applied_ = -1;
};

// Moves an element by `portraitOffset` on portrait windows and back on landscape ones, keeping
// its anchors (a stretched group stays stretched).
class PortraitShift : public engine::Component {
  public:
    engine::Vec2 portraitOffset{0};
    void LateUpdate() override;
};

}  // namespace game
