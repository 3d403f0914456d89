/*
 * Loops a progress value from 0 to 1 and writes the light's brightness, angle and offset to a
 * material on each tween update. Enabling the component starts the loop and disabling it kills the
 * tween, whose callbacks use this object. Without a material the loop still runs but writes
 * nothing.
 */
#include "game/ui/ButtonLightingEffect.h"

#include <cmath>

#include "engine/tween/Tween.h"

namespace game {

namespace {
struct LightIds {
    int brightness = engine::PropertyToID("_Brightness");
    int cosAngle = engine::PropertyToID("_CosAngle");
    int sinAngle = engine::PropertyToID("_SinAngle");
    int tilingOffset = engine::PropertyToID("_LightTilingOffset");
};
const LightIds& Ids() {
    // Looked up once, on first use rather than at program start.
    static const LightIds ids;
    return ids;
}
}  // namespace

void ButtonLightingEffect::StartTween() {
    // A second call while a loop runs must not leave two tweens driving the same progress.
    if (tween.IsActive()) tween.Kill();
    progress_ = 0;
    tween = engine::Tweens::To([this] { return progress_; }, [this](float v) { progress_ = v; },
                               1.0f, duration)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetDelay(delay)
                .SetTarget(this)
                .OnUpdate([this] { Apply(); });
}

void ButtonLightingEffect::OnDisable() {
    if (tween.IsActive()) tween.Kill();
    tween = {};
}

void ButtonLightingEffect::Apply() {
    if (!material) return;
    const LightIds& ids = Ids();
    float t = progress_;
    float a = static_cast<float>(angle) * 0.017453292f;
    material->SetFloat(ids.brightness, brightness * brightCurve.Evaluate(t));
    material->SetFloat(ids.cosAngle, std::cos(a));
    material->SetFloat(ids.sinAngle, std::sin(a));
    // Clamped so a curve that overshoots, say to 1.2, stops at endOffset; the brightness curve is
    // not clamped.
    float p = engine::math::Clamp01(offsetCurve.Evaluate(t));
    material->SetVector(
        ids.tilingOffset,
        engine::Vec4(scaleX, scaleY, startOffset.x + (endOffset.x - startOffset.x) * p,
                     startOffset.y + (endOffset.y - startOffset.y) * p));
}

}  // namespace game
