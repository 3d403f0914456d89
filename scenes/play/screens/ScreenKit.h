#pragma once
// Small behaviours the in-play screens share: a pop-in on opening and a layout that follows the
// window's orientation. Their boxes, text, buttons and art come from the interface kit.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace scenes::screens {

// Pops its object in each time it is enabled: fades its canvas group from 0 and grows from
// `fromScale`, with a slight overshoot. `realTime` keeps it moving while the game is paused.
class PopIn : public engine::Component {
  public:
    float duration = 0.32f;
    float fromScale = 0.86f;
    bool realTime = false;
    void OnEnable() override;
};

// Places an element one way on landscape windows and another on portrait ones; applied when
// the orientation changes, so tweens that move the element in between are left alone.
class OrientationLayout : public engine::Component {
  public:
    struct Place {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 position{0};
    };
    Place landscape;
    Place portrait;
    void Awake() override { Apply(); }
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

}  // namespace scenes::screens
