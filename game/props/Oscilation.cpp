#include "game/props/Oscilation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {

using namespace engine;

void Oscilation::SetTarget(Transform* tg) {
    target = tg;
    if (!tg) return;
    float anchor = transform().position().y;
    float x = tg->position().y - anchor;
    energy_ = 0.5f * k * x * x + 0.01f;
    direction_ = math::Sign(-x);
    lastAnchor_ = anchor;
}

void Oscilation::FixedUpdate() {
    // On the fixed step, so a level plays the same at any frame rate; and the swing is stepped
    // explicitly, which is stable only for short steps, so each fixed step is taken in slices.
    float left = Time::fixedDeltaTime();
    while (target && left > 0) {
        const float dt = std::min(left, kMaxStep);
        Step(dt);
        left -= dt;
    }
}

void Oscilation::Step(float dt) {
    Vec3 anchorPos = transform().position();
    float anchor = anchorPos.y;
    Vec3 p = target->position();
    float a = p.y - anchor;
    float b = 2 * energy_ - k * a * a;  // twice the kinetic energy
    idle_ = false;
    if (b < 0) {
        direction_ = -direction_;
        b = -b;
    } else if (b < 0.001f) {
        idle_ = true;
    }
    float v = std::sqrt(b / m) * direction_ * math::Clamp(1 - dt * drag, 0.0f, 1.0f);
    p.y += dt * v;
    target->SetPosition(p);
    float d = anchor - lastAnchor_;
    if (idle_ && d != 0) direction_ = math::Sign(d);
    energy_ = 0.5f * (k * (a - d) * (a - d) + m * v * v);
    lastAnchor_ = anchor;
    if (energy_ < 0.005f) target->SetPosition(anchorPos);
}

}  // namespace game
