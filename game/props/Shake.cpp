#include "game/props/Shake.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace game {

using namespace engine;

void Shake::Update() {
    if (!start) return;
    start = false;
    StartCoroutine(ShakeRoutine());
}

Routine Shake::ShakeRoutine() {
    Vec3 origin = transform().position();
    float elapsed = 0;
    while (true) {
        float before = elapsed;
        elapsed += Time::deltaTime();
        if (before >= duration) break;
        float amount = curve.Evaluate(elapsed / duration);
        transform().SetPosition(origin + amount * Random::InsideUnitSphere());
        co_await NextFrame();
    }
    transform().SetPosition(origin);
}

}  // namespace game
