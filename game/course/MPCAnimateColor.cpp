/*
 * While enabled, a looping sequence drives `time` through the palette steps, and each update turns
 * it into two neighbouring colours and a blend factor for the renderer's property block.
 */
#include "game/course/MPCAnimateColor.h"

#include <cmath>

namespace game {

void MPCAnimateColor::OnEnable() {
    propertyId = engine::PropertyToID(property);
    propertyBlock = engine::MaterialPropertyBlock{};
    colorCount = static_cast<int>(colors.size());
    if (colorCount == 0) return;
    // One tween per palette step; `time` carries on from where a previous run left it.
    engine::Sequence steps = engine::Tweens::Sequence();
    for (int k = 1; k <= colorCount; ++k)
        steps.Append(engine::Tweens::To([this] { return time; }, [this](float v) { time = v; },
                                        static_cast<float>(k), duration)
                         .OnUpdate([this] { UpdateColor(); }));
    steps.SetLoops(-1).SetTarget(this);
    tween = steps;
}

void MPCAnimateColor::OnDisable() {
    if (tween.IsActive()) tween.Kill();
}

void MPCAnimateColor::UpdateColor() {
    // colorCount is taken in OnEnable, so a palette shortened since then is caught here before it
    // is indexed.
    if (colorCount <= 0 || colorCount > static_cast<int>(colors.size()) || !meshRenderer) return;
    const float whole = std::trunc(time);
    // With 3 colours, time 2.25 blends entry 2 into entry 0 by 0.25, and time 3 gives the same
    // colour as time 0. Adding colorCount keeps a negative remainder in range.
    const int a = ((static_cast<int>(whole) % colorCount) + colorCount) % colorCount;
    const int b = (a + 1) % colorCount;
    const float f = engine::math::Clamp01(time - whole);
    meshRenderer->GetPropertyBlock(propertyBlock);
    propertyBlock.SetColor(propertyId, engine::Color::Lerp(colors[a], colors[b], f));
    meshRenderer->SetPropertyBlock(propertyBlock);
}

}  // namespace game
