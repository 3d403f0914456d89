#pragma once
// A reusable interface animation that drives one tween with an authored curve, duration and
// delay. Screens list them, call Initialize once when they are created and PlayTween on each
// when they open.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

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

// How the frames (tiles) of a screen arrive after it opens: each fades in, shrinks from
// `fromScale` and slides from `offset` back to its place over `duration`, the i-th one waiting
// `delay + i * interval` (i is the frame's own order). Restarting kills the last arrival.
struct FrameArrival {
    float delay = 0.25f;
    float interval = 0.05f;
    float duration = 0.4f;
    float fromScale = 1.15f;
    engine::Vec2 offset{0};
    engine::Ease ease = engine::Ease::OutBack;

    void Play(engine::Transform& frame, engine::CanvasGroup* group, engine::RectTransform* rect,
              float order) const;
};

}  // namespace game
