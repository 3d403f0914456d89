/*
 * Turns the car's motion into sound with three looping voices and one source for one-shots, all on
 * child objects made in Awake. FixedUpdate measures flight time, fall speed and tyre slip and
 * fires the landing thump; Update turns the stored slip and the car's current state into volumes
 * and pitches and watches for the splash. Collisions come in separately and share the one-shot
 * source.
 */
#include "game/audio/CarAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/audio/SoundBank.h"

namespace game {

namespace {
// Maps x to 0..1 between two bounds that must differ: Ramp(9, 2, 16) is 7 / 14 = 0.5, and values
// outside are clamped.
float Ramp(float x, float from, float to) {
    return engine::math::Clamp01((x - from) / (to - from));
}
}  // namespace

engine::AudioSource* CarAudio::Loop(const char* name, const engine::AudioClipPtr& clip) {
    engine::GameObject* o = engine::GameObject::Create(name, &transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->volume = 0;
    source->Play();
    return source;
}

void CarAudio::Awake() {
    car_ = gameObject().GetComponent<engine::CarController>();
    load_ = Loop("EngineLoad", sound::EngineLoad());
    screech_ = Loop("TyreScreech", sound::TyreScreech());
    wind_ = Loop("Wind", sound::Wind());
    engine::GameObject* shots = engine::GameObject::Create("CarShots", &transform());
    shots_ = shots->AddComponent<engine::AudioSource>();
}

void CarAudio::FixedUpdate() {
    engine::CarController* car = car_.Get();
    if (!car || !car->rigidbody()) return;
    float vy = car->body().velocity().y;
    if (car->AnyWheelGrounded()) {
        // Checked before the reset below, which would wipe the flight it judges. A fall at 9
        // thumps at 0.35 + 0.65 * 0.5 = 0.675.
        if (airTime_ >= landingAirTime && fallSpeed_ > 2) {
            ++landings;
            if (shots_)
                shots_->PlayOneShot(sound::LandingThump(), 0.35f + 0.65f * Ramp(fallSpeed_, 2, 16));
        }
        airTime_ = 0;
        fallSpeed_ = 0;
    } else {
        airTime_ += engine::Time::fixedDeltaTime();
        // While the car rises -vy is negative, so the stored value stands; the peak is kept until
        // touch-down.
        fallSpeed_ = std::max(fallSpeed_, -vy);
    }
    float slip = 0;
    for (const engine::CarWheel& w : car->wheels)
        if (w.attached && w.grounded) slip = std::max(slip, std::abs(w.slip));
    slip_ = slip;
}

float CarAudio::screechVolume() const {
    return screech_ ? screech_->volume : 0;
}
float CarAudio::windVolume() const {
    return wind_ ? wind_->volume : 0;
}
float CarAudio::loadVolume() const {
    return load_ ? load_->volume : 0;
}

void CarAudio::Update() {
    engine::CarController* car = car_.Get();
    if (!car || !car->rigidbody()) return;
    const bool running = car->engineRunning && car->canControl;
    float rpm = engine::math::Clamp01(car->engineRpm() / std::max(car->tuning().maxRpm, 1.0f));
    if (load_) {
        // Pitch follows the hum's own, so the two layers read as one engine.
        load_->pitch = car->effects().enginePitch;
        load_->volume = running ? car->input.throttle * (0.12f + 0.32f * rpm) : 0;
    }
    float speed = glm::length(car->body().velocity());
    if (screech_) {
        // From a slide well past what clean cornering gives (the autopilot stays under about
        // 1 m/s sideways), full at a drift.
        float s = Ramp(slip_, 1.2f, 6);
        // A slip of 3.6 gives s = 2.4 / 4.8 = 0.5, so volume 0.275 and pitch 1.
        screech_->volume = running ? 0.55f * s : 0;
        screech_->pitch = 0.9f + 0.2f * s;
    }
    if (wind_) {
        wind_->volume = 0.5f * Ramp(speed, 12, 45);
        wind_->pitch = 0.8f + 0.4f * Ramp(speed, 12, 60);
    }
    bool under = transform().position().y < seaLevel;
    // Only the crossing counts: a car that stays below splashes once, and can again after rising
    // out.
    if (under && !underwater_) {
        ++splashes;
        if (shots_) shots_->PlayOneShot(sound::Splash(), 1);
    }
    underwater_ = under;
}

void CarAudio::OnCollisionEnter(const engine::Collision& c) {
    if (c.contacts.empty() || !shots_) return;
    float impact = std::abs(glm::dot(c.relativeVelocity, c.contacts[0].normal));
    // Touching down on the wheels is the landing's sound; a scrape of the same wall many
    // times a second is one hit.
    float now = engine::Time::time();
    // Skipped contacts leave lastImpactAt_ alone, so the 0.12 s runs from the last hit that
    // sounded; -1 means none yet.
    if (impact < impactSpeed || (lastImpactAt_ >= 0 && now - lastImpactAt_ < 0.12f)) return;
    lastImpactAt_ = now;
    ++impacts;
    float strength = Ramp(impact, impactSpeed, 22);
    // Harder hits are deeper and louder: strength 0.5 gives pitch 0.95 and volume 0.7. The thump
    // and splash use this source without setting a pitch, hence the return to 1.
    shots_->pitch = 1.1f - 0.3f * strength;
    shots_->PlayOneShot(sound::Impact(), 0.4f + 0.6f * strength);
    shots_->pitch = 1;
}

}  // namespace game
