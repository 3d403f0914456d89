#include "game/props/Shake.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace game {

using namespace engine;

void Shake::FixedUpdate() {
    if (!start) return;
    start = false;
    if (shaking_)
        StopCoroutine(routine_);  // the rest place stays the one from before the first shake
    else
        origin_ = transform().position();
    shaking_ = true;
    routine_ = StartCoroutine(ShakeRoutine());
}

void Shake::OnDisable() {
    // Disabling stops the routine before it could put the object back.
    if (!shaking_) return;
    shaking_ = false;
    transform().SetPosition(origin_);
}

Routine Shake::ShakeRoutine() {
    const Vec3 origin = origin_;
    float elapsed = 0;
    while (true) {
        float before = elapsed;
        elapsed += Time::fixedDeltaTime();
        if (before >= duration) break;
        float amount = curve.Evaluate(elapsed / duration);
        transform().SetPosition(origin + amount * Random::InsideUnitSphere());
        co_await WaitForFixedUpdate();
    }
    transform().SetPosition(origin);
    shaking_ = false;
}

}  // namespace game
