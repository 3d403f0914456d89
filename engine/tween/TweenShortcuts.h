#pragma once
// Tweens of engine components. Each one targets the component it animates, so
// Tweens::Kill(&component) (or Kill of its object) finds it, and it dies quietly with it.
// Rotations in Euler degrees turn each axis the short way; SetRelative() turns by the given
// angles instead, beyond 360 if asked.
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

// Transform, world space.
Tween DOMove(Transform& t, const Vec3& to, float seconds, bool snapping = false);
Tween DOMoveX(Transform& t, float to, float seconds, bool snapping = false);
Tween DOMoveY(Transform& t, float to, float seconds, bool snapping = false);
Tween DOMoveZ(Transform& t, float to, float seconds, bool snapping = false);
Tween DORotate(Transform& t, const Vec3& eulerDegrees, float seconds);
Tween DORotateQuaternion(Transform& t, const Quat& to, float seconds);
// Turns +Z toward a world point.
Tween DOLookAt(Transform& t, const Vec3& worldPoint, float seconds, const Vec3& up = math::Up);

// Transform, local space.
Tween DOLocalMove(Transform& t, const Vec3& to, float seconds, bool snapping = false);
Tween DOLocalMoveX(Transform& t, float to, float seconds, bool snapping = false);
Tween DOLocalMoveY(Transform& t, float to, float seconds, bool snapping = false);
Tween DOLocalMoveZ(Transform& t, float to, float seconds, bool snapping = false);
Tween DOLocalRotate(Transform& t, const Vec3& eulerDegrees, float seconds);
Tween DOLocalRotateQuaternion(Transform& t, const Quat& to, float seconds);
Tween DOScale(Transform& t, const Vec3& to, float seconds);
Tween DOScale(Transform& t, float uniform, float seconds);
Tween DOScaleX(Transform& t, float to, float seconds);
Tween DOScaleY(Transform& t, float to, float seconds);
// Swings the scale by `punch` and settles back where it was, `vibrato` swings in all;
// `elasticity` (0..1) is how far each swing goes past the rest scale.
Tween DOPunchScale(Transform& t, const Vec3& punch, float seconds, int vibrato = 10,
                   float elasticity = 1);

// Interface layout.
Tween DOAnchorPos(RectTransform& rt, const Vec2& to, float seconds, bool snapping = false);
Tween DOAnchorPosX(RectTransform& rt, float to, float seconds, bool snapping = false);
Tween DOAnchorPosY(RectTransform& rt, float to, float seconds, bool snapping = false);
Tween DOSizeDelta(RectTransform& rt, const Vec2& to, float seconds, bool snapping = false);

// Interface looks.
Tween DOFade(CanvasGroup& group, float alpha, float seconds);
Tween DOFade(Graphic& graphic, float alpha, float seconds);
Tween DOColor(Graphic& graphic, const Color& to, float seconds);
Tween DOFillAmount(Image& image, float to, float seconds);

}  // namespace engine
