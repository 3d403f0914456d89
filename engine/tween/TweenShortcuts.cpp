/*
 * Builds ready-made tweens for component properties. Each shortcut supplies a getter and a setter
 * for one property; Make wraps them in a ValueTween, sets the component as its target and passes
 * it to Tweens::Play. The accessors hold the component by reference, and the target is what lets
 * the core stop the tween before they touch a destroyed component.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// T picks the kind of value that is animated. It is named at each call, because it cannot be
// deduced from the lambdas passed as accessors.
template <class T>
Tween Make(const Object& target, typename ValueTween<T>::Getter get,
           typename ValueTween<T>::Setter set, const T& to, float seconds, bool snapping = false,
           bool angles = false) {
    auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, seconds);
    core->snapping = snapping;
    core->angles = angles;
    // Set before Play takes the core, so the tween is tied to its component from the beginning.
    core->SetTarget(&target);
    return Tweens::Play(std::move(core));
}

// One axis of a vector property, leaving the other axes to whoever else moves them.
template <int Axis, class Get, class Set>
Tween MakeAxis(const Object& target, Get get, Set set, float to, float seconds, bool snapping) {
    // The setter reads the whole vector again on each write and replaces one component. With X at
    // 4 and the current value (1, 2, 3), it writes (4, 2, 3), so a separate tween on Y can run at
    // the same time without being undone.
    return Make<float>(
        target, [get] { return get()[Axis]; },
        [get, set](float v) {
            auto value = get();
            value[Axis] = v;
            set(value);
        },
        to, seconds, snapping);
}

}  // namespace

Tween DOMove(Transform& t, const Vec3& to, float seconds, bool snapping) {
    return Make<Vec3>(
        t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, seconds,
        snapping);
}

// Defines a whole function per line below. Get and Set must name the same property in the same
// space, because the setter writes back the axes it has just read.
#define VELKARO_TRANSFORM_AXIS(Name, Axis, Get, Set)                                     \
    Tween Name(Transform& t, float to, float seconds, bool snapping) {                   \
        return MakeAxis<Axis>(                                                           \
            t, [&t] { return t.Get(); }, [&t](const Vec3& v) { t.Set(v); }, to, seconds, \
            snapping);                                                                   \
    }
// The axis number indexes the vector: 0 is x, 1 is y, 2 is z.
VELKARO_TRANSFORM_AXIS(DOMoveX, 0, position, SetPosition)
VELKARO_TRANSFORM_AXIS(DOMoveY, 1, position, SetPosition)
VELKARO_TRANSFORM_AXIS(DOMoveZ, 2, position, SetPosition)
VELKARO_TRANSFORM_AXIS(DOLocalMoveX, 0, localPosition, SetLocalPosition)
VELKARO_TRANSFORM_AXIS(DOLocalMoveY, 1, localPosition, SetLocalPosition)
VELKARO_TRANSFORM_AXIS(DOLocalMoveZ, 2, localPosition, SetLocalPosition)
#undef VELKARO_TRANSFORM_AXIS

Tween DORotate(Transform& t, const Vec3& eulerDegrees, float seconds) {
    // The last two arguments leave snapping off and turn angles on, which marks the vector as
    // Euler degrees rather than a plain position or scale.
    return Make<Vec3>(
        t, [&t] { return t.eulerAngles(); }, [&t](Vec3 v) { t.SetEulerAngles(v); }, eulerDegrees,
        seconds, false, true);
}

Tween DORotateQuaternion(Transform& t, const Quat& to, float seconds) {
    return Make<Quat>(
        t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); }, to, seconds);
}

Tween DOLookAt(Transform& t, const Vec3& worldPoint, float seconds, const Vec3& up) {
    // The direction is measured once, at the call. If either the point or the transform moves
    // later, during a delay for example, the end rotation stays the same.
    Vec3 direction = worldPoint - t.position();
    Quat to =
        glm::dot(direction, direction) > 1e-12f ? math::LookRotation(direction, up) : t.rotation();
    // A point closer than about 1e-6 units gives no usable direction (the squared length is
    // compared with 1e-12), so the end value is then the current rotation.
    return DORotateQuaternion(t, to, seconds);
}

Tween DOLocalMove(Transform& t, const Vec3& to, float seconds, bool snapping) {
    return Make<Vec3>(
        t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, seconds,
        snapping);
}

Tween DOLocalRotate(Transform& t, const Vec3& eulerDegrees, float seconds) {
    return Make<Vec3>(
        t, [&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); },
        eulerDegrees, seconds, false, true);
}

Tween DOLocalRotateQuaternion(Transform& t, const Quat& to, float seconds) {
    return Make<Quat>(
        t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, to,
        seconds);
}

Tween DOScale(Transform& t, const Vec3& to, float seconds) {
    return Make<Vec3>(
        t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to, seconds);
}

Tween DOScale(Transform& t, float uniform, float seconds) {
    // The number goes to all three axes: 2 becomes (2, 2, 2).
    return DOScale(t, Vec3(uniform), seconds);
}

Tween DOScaleX(Transform& t, float to, float seconds) {
    return MakeAxis<0>(
        t, [&t] { return t.localScale(); }, [&t](const Vec3& v) { t.SetLocalScale(v); }, to,
        seconds, false);
}

Tween DOScaleY(Transform& t, float to, float seconds) {
    return MakeAxis<1>(
        t, [&t] { return t.localScale(); }, [&t](const Vec3& v) { t.SetLocalScale(v); }, to,
        seconds, false);
}

// Animates a plain progress value k from 0 to 1 and derives the scale from it. The getter and
// setter are separate lambdas, so they share the rest scale through a pointer.
Tween DOPunchScale(Transform& t, const Vec3& punch, float seconds, int vibrato, float elasticity) {
    // The rest scale is read when the tween starts: the getter runs exactly then.
    auto rest = std::make_shared<Vec3>(t.localScale());
    // At least one swing, since zero would keep the sine at 0 and the scale would never move.
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float back = math::Clamp01(elasticity);
    return Make<float>(
               t,
               [&t, rest] {
                   *rest = t.localScale();
                   // The start of the progress value, not a scale; reading the rest scale is a
                   // side effect of this getter.
                   return 0.0f;
               },
               [&t, rest, punch, swings, back](float k) {
                   // Each swing is half a sine wave, and 1 - k shrinks it to nothing by the end.
                   // With 10 swings and elasticity 0.5, k = 0.05 gives 0.95 of the punch, k = 0.15
                   // gives -0.425, and k = 1 gives the rest scale. Linear easing keeps the swings
                   // evenly spaced, where the default would crowd them toward the start.
                   float wave = std::sin(k * swings * math::Pi);
                   float amount = (1 - k) * (wave >= 0 ? wave : wave * back);
                   t.SetLocalScale(*rest + punch * amount);
               },
               1.0f, seconds)
        .SetEase(Ease::Linear);
}

Tween DOAnchorPos(RectTransform& rt, const Vec2& to, float seconds, bool snapping) {
    return Make<Vec2>(
        rt, [&rt] { return rt.anchoredPosition; }, [&rt](Vec2 v) { rt.anchoredPosition = v; }, to,
        seconds, snapping);
}

Tween DOAnchorPosX(RectTransform& rt, float to, float seconds, bool snapping) {
    // Writes only the x field, so it can run beside a tween of y without the read-back that
    // MakeAxis needs.
    return Make<float>(
        rt, [&rt] { return rt.anchoredPosition.x; }, [&rt](float v) { rt.anchoredPosition.x = v; },
        to, seconds, snapping);
}

Tween DOAnchorPosY(RectTransform& rt, float to, float seconds, bool snapping) {
    return Make<float>(
        rt, [&rt] { return rt.anchoredPosition.y; }, [&rt](float v) { rt.anchoredPosition.y = v; },
        to, seconds, snapping);
}

Tween DOSizeDelta(RectTransform& rt, const Vec2& to, float seconds, bool snapping) {
    return Make<Vec2>(
        rt, [&rt] { return rt.sizeDelta; }, [&rt](Vec2 v) { rt.sizeDelta = v; }, to, seconds,
        snapping);
}

Tween DOFade(CanvasGroup& group, float alpha, float seconds) {
    return Make<float>(
        group, [&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, alpha,
        seconds);
}

Tween DOFade(Graphic& graphic, float alpha, float seconds) {
    // Only the alpha channel is written; a tween of the whole colour writes alpha too, so the two
    // compete if they run together on one graphic.
    return Make<float>(
        graphic, [&graphic] { return graphic.color.a; },
        [&graphic](float v) { graphic.color.a = v; }, alpha, seconds);
}

Tween DOColor(Graphic& graphic, const Color& to, float seconds) {
    return Make<Color>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
        to, seconds);
}

Tween DOFillAmount(Image& image, float to, float seconds) {
    // Clamped because back and elastic easings overshoot: a value of 1.1 on the way to 1 is stored
    // as 1.
    return Make<float>(
        image, [&image] { return image.fillAmount; },
        [&image](float v) { image.fillAmount = math::Clamp01(v); }, to, seconds);
}

}  // namespace engine
