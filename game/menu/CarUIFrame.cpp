/*
 * Switches a roster tile between its locked, selected and enlarged states, each held in a flag of
 * its own. Calls that repeat the current selected or enlarged state return early, so they don't
 * restart an animation.
 */
#include "game/menu/CarUIFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

void CarUIFrame::SetLocked(bool flag) {
    if (flag != isLock) {
        isLock = flag;
        auto material = flag ? grayScaleMaterial : defaultMaterial;
        if (imgCarFrame) imgCarFrame->material = material;
        if (imageBG) imageBG->material = material;
    }
    // Set on each call, outside the check above, so that the marker is right even when the first
    // call matches the initial `isLock`.
    if (lockObject) lockObject->SetActive(flag);
}

void CarUIFrame::SetSelected(bool flag) {
    if (flag == isSelected) return;
    isSelected = flag;
    if (selectObject) selectObject->SetActive(flag);
}

void CarUIFrame::SetShown(bool flag, bool animation) {
    if (flag == isShown) return;
    isShown = flag;
    // A tween still running would go on changing the scale against the new one or the value set
    // directly.
    if (selectedAnimationTween.IsActive()) selectedAnimationTween.Kill();
    engine::Transform& t = transform();
    Vec3 shown(selectedScaleX, selectedScaleY, 1);
    if (!animation) {
        t.SetLocalScale(flag ? shown : Vec3(1));
        return;
    }
    // The time shrinks with the distance left, judged by the x scale. Growing from 1 takes the
    // full 0.4 s, but from 1.05, halfway through an interrupted shrink, it takes 0.2 s.
    float s = t.localScale().x;
    if (flag)
        selectedAnimationTween = engine::DOScale(t, shown, 0.4f * math::InverseLerp(1.1f, 1, s))
                                     .SetEase(engine::Ease::OutBack);
    else
        selectedAnimationTween = engine::DOScale(t, 1.0f, 0.2f * math::InverseLerp(1, 1.1f, s))
                                     .SetEase(engine::Ease::OutQuad);
}

}  // namespace game
