/*
 * Builds tweens and sequences, registers them with the current engine's TweenSystem and returns
 * handles to them. Each To overload settles the value type and passes through Make, which creates
 * the ValueTween, and Play, which registers it. The kill and query functions forward to the same
 * system and so share its rules, such as leaving out tweens inside a sequence.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine::Tweens {
namespace {

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, const T& end, float seconds) {
    // The getter is not called here; ValueTween reads it in Startup. Seconds of zero or less
    // become a duration of 0, which Evaluate treats as t = 1.
    return Play(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, seconds));
}

}  // namespace

TweenSystem& System() {
    return Engine::Current().System<TweenSystem>();
}

Tween Play(std::shared_ptr<TweenCore> core) {
    // Add gets a copy and the handle takes the original, so both share ownership. Moving first
    // would hand Add a null pointer, which it ignores.
    System().Add(core);
    return Tween(std::move(core));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float seconds) {
    return Make<float>(std::move(getter), std::move(setter), end, seconds);
}
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float seconds) {
    return Make<Vec2>(std::move(getter), std::move(setter), end, seconds);
}
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float seconds) {
    return Make<Vec3>(std::move(getter), std::move(setter), end, seconds);
}
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float seconds) {
    return Make<Vec4>(std::move(getter), std::move(setter), end, seconds);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float seconds) {
    return Make<Color>(std::move(getter), std::move(setter), end, seconds);
}
Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float seconds) {
    return Make<Quat>(std::move(getter), std::move(setter), end, seconds);
}

// The return type is qualified because inside this namespace the function's own name hides the
// class.
engine::Sequence Sequence() {
    auto core = std::make_shared<SequenceCore>();
    System().Add(core);
    return engine::Sequence(std::move(core));
}

int Kill(const Object* target, bool complete) {
    return System().Kill(target, complete);
}
int Kill(const std::string& id, bool complete) {
    return System().Kill(id, complete);
}
int KillAll(bool complete) {
    return System().KillAll(complete);
}
bool IsTweening(const Object* target) {
    return System().IsTweening(target);
}
int ActiveCount() {
    return System().ActiveCount();
}

}  // namespace engine::Tweens
