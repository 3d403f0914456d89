#pragma once
// A band of light sweeping across a button, endlessly. The values go to the shared material
// itself, so every element drawn with it shimmers in step.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class ButtonLightingEffect : public engine::Component {
  public:
    engine::MaterialPtr material;
    int angle = 0;         // degrees, -180..180
    float brightness = 1;  // 0..5
    float scaleX = 1;
    float scaleY = 1;
    engine::Vec2 startOffset{0};
    engine::Vec2 endOffset{0};
    float duration = 1;
    float delay = 0;
    engine::AnimationCurve offsetCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve brightCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    void OnEnable() override { StartTween(); }
    void OnDisable() override;
    void StartTween();

    float progress() const { return progress_; }

  private:
    void Apply();
    engine::Tween tween;
    float progress_ = 0;
};

}  // namespace game
