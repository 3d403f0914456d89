#pragma once
// A reusable interface animation that drives one tween with an authored curve, duration and
// delay. Screens list them, call Initialize once when they are created and PlayTween on each
// when they open.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace game {

class UIAnimationBase : public engine::Component {
  public:
    // Maps the tween's normalised time to progress: ease in and out, flat at both ends.
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float duration = 1;
    float delay = 0;
    engine::Tween tween;  // the newest tween started; earlier ones keep running

    // Captures what the animation needs from the current layout.
    virtual void Initialize() {}
    // Puts the target in its start state, starts the tween, keeps it in `tween` and returns it.
    virtual engine::Tween PlayTween() = 0;
    // Kills the newest tween where it stands, without completing it, and forgets it.
    virtual void StopTween();

  protected:
    // The curve, duration and delay applied to a freshly made tween; stored as `tween`.
    engine::Tween Keep(engine::Tween started);
};

// A screen's list of animations, as authored; missing entries are skipped.
using UIAnimationList = std::vector<engine::Ref<UIAnimationBase>>;
void InitializeAll(const UIAnimationList& animations);
void PlayAll(const UIAnimationList& animations);  // in list order

}  // namespace game
