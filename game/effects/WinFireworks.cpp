/*
 * Launch lays out a whole show as a queue of rockets with start times, and Update plays it against
 * a show clock. A rocket moves from the pending list to the flying list when its time comes, flies
 * on with trail sparks and bursts when its fuse runs out. The show counts as running while either
 * list holds a rocket, so Stop ends it by emptying both.
 */
#include "game/effects/WinFireworks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/EffectLooks.h"

namespace game::effects {

using engine::Vec3;

float WinFireworks::Rand01() {
    // A xorshift step: a state of zero would stay zero for good, so the seed must not be zero. The
    // low 24 bits fit a float exactly, giving 0 to 1 with both ends possible.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

int WinFireworks::rockets() const {
    return LowForm() ? 9 : 12;
}

void WinFireworks::Awake() {
    trail_ = CreateEmitter(Effect::FireworkTrail, &transform());
    burst_ = CreateEmitter(Effect::FireworkBurst, &transform());
}

void WinFireworks::Launch(const Vec3& centre, float radius) {
    if (trail_) Configure(*trail_, Effect::FireworkTrail);
    if (burst_) Configure(*burst_, Effect::FireworkBurst);
    pending_.clear();
    flying_.clear();
    clock_ = 0;
    int n = rockets();
    // Each later rocket starts in the first half of its own slot of showSeconds / n, so start
    // times rise with i. With 12 rockets in 3.2 s a slot is 0.27 s and the last starts between
    // 2.93 and 3.07 s.
    for (int i = 0; i < n; ++i) {
        Rocket r;
        // The first goes up at once; the rest follow in a loose rhythm over the show.
        r.at = i == 0 ? 0 : showSeconds * (float(i) + 0.5f * Rand01()) / float(n);
        float a = Rand01() * 2 * engine::math::Pi, d = radius * (0.3f + 0.7f * Rand01());
        r.position = centre + Vec3(std::cos(a) * d, 0.5f, std::sin(a) * d);
        r.velocity = Vec3((Rand01() - 0.5f) * 3, 12 + 3 * Rand01(), (Rand01() - 0.5f) * 3);
        // Bursting nine to twelve metres up: level with the camera that has pulled back to
        // show the landing, so each opens across its view.
        r.fuse = 0.75f + 0.25f * Rand01();
        pending_.push_back(r);
    }
}

void WinFireworks::Stop() {
    pending_.clear();
    flying_.clear();
}

void WinFireworks::Update() {
    float dt = engine::Time::deltaTime();
    if (dt <= 0 || !running()) return;
    clock_ += dt;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at > clock_) {
            ++it;
            continue;
        }
        flying_.push_back(*it);
        ++launched;
        it = pending_.erase(it);
    }
    const float trailRate = float(FormOf(Effect::FireworkTrail).count);
    const int stars = FormOf(Effect::FireworkBurst).count;
    for (auto it = flying_.begin(); it != flying_.end();) {
        Rocket& r = *it;
        r.velocity.y -= engine::math::Gravity * 0.35f * dt;
        r.position += r.velocity * dt;
        r.fuse -= dt;
        // The flying rockets share one carry of fractional sparks; the rocket that brings it to 1
        // emits the whole part at its own place, and the remainder waits for the next.
        trailCarry_ += trailRate * dt;
        if (trailCarry_ >= 1 && trail_) {
            int n = int(trailCarry_);
            trailCarry_ -= float(n);
            EmitAt(*trail_, r.position, -r.velocity, n);
        }
        if (r.fuse > 0) {
            ++it;
            continue;
        }
        if (burst_) {
            // One colour a burst, with a paler core.
            engine::Color c = engine::Color::HSVToRGB(Rand01(), 0.9f, 1);
            burst_->randomHue = false;
            burst_->startColorA = c;
            burst_->startColorB = engine::Color::Lerp(c, engine::Color::White(), 0.6f);
            EmitAt(*burst_, r.position, Vec3(0, 1, 0), stars);
        }
        ++bursts;
        // Erasing the element leaves `r` dangling, so everything that needs the rocket comes
        // before this.
        it = flying_.erase(it);
    }
}

}  // namespace game::effects
