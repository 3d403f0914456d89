#pragma once
// Creating and managing tweens of the running engine.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 2.0f);
//   Tweens::Kill(&transform);
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSystem;

namespace Tweens {

// Tweens a value from what `getter` returns when the tween starts to `end` over `seconds`.
// When the accessors touch an object, SetTarget it: the tween then ends with the object
// instead of calling into freed memory, and Kill(target) finds it.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float seconds);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float seconds);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float seconds);
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float seconds);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float seconds);
// Rotations interpolate spherically, the short way round.
Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float seconds);

// An empty sequence; give it its children before the next frame's tween step.
engine::Sequence Sequence();

// Kills the tweens on `target`, and on every component of it when it is a game object.
int Kill(const Object* target, bool complete = false);
int Kill(const std::string& id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
int ActiveCount();

// Registers a tween built by the library (shortcuts use it).
Tween Play(std::shared_ptr<TweenCore> core);
TweenSystem& System();

}  // namespace Tweens
}  // namespace engine
