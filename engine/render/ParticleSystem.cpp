/*
 * Spawns particles from a shape and moves them in discrete steps. Update passes the frame time to
 * Simulate, which handles bursts, then the steady rate, then motion and expiry, so a particle born
 * in a step also moves in it. One flag controls emission while another keeps the simulation
 * running until the last particle dies. Each system draws from its own random stream, so adding or
 * reordering a draw changes the particles that follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Levels outside the table are clamped: a negative one uses 0.35, one above 2 uses 1.
float ParticleSystem::QualityScale() {
    static const float scale[] = {0.35f, 0.7f, 1.0f};
    return scale[std::clamp(QualitySettings::GetQualityLevel(), 0, 2)];
}

// An xorshift step, which would stay at zero forever from a zero state, so the seed must be
// nonzero. The low 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1
// possible results.
float ParticleSystem::Rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleSystem::Awake() {
    // A fixed sequence of seeds keeps runs with a fixed clock repeatable.
    static uint32_t systems = 0;
    // The product is taken before the or, which sets the low bit and so rules out a zero seed. The
    // seed depends on the order in which systems wake.
    rng_ = 0x9e3779b9u * ++systems | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Calling this while emitting leaves the clock alone. After a Stop with particles still alive,
    // it restarts the clock and keeps them.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    // With particles left, `playing_` stays set so that Simulate goes on ageing them; Simulate
    // clears it after the last one expires.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Rounds up so that a small burst survives low quality: at 0.35, a count of 1 still gives 1
    // and 90 gives 32.
    int n = static_cast<int>(std::ceil(count * QualityScale()));
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a new particle is dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // Direction in local space: +Y is the emitter's axis.
    Vec3 dir(0, 1, 0);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // A height drawn evenly from -1 to 1 spreads directions evenly over the sphere's area;
            // drawing the polar angle evenly would crowd the poles.
            float z = Rand01() * 2 - 1, a = Rand01() * 2 * math::Pi, r = std::sqrt(1 - z * z);
            dir = Vec3(r * std::cos(a), z, r * std::sin(a));
            if (shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
            break;
        }
        case ParticleShape::Cone: {
            float half = shapeAngle * math::Deg2Rad;
            // Draws the cosine evenly for the same reason: a half angle of 60 degrees gives
            // cosines from 0.5 to 1. The max below keeps rounding from handing sqrt a negative
            // number.
            float cosT = 1 - Rand01() * (1 - std::cos(half)), a = Rand01() * 2 * math::Pi;
            float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            dir = Vec3(sinT * std::cos(a), cosT, sinT * std::sin(a));
            break;
        }
    }
    // The start point lies along the launch direction, between the emitter's centre and
    // `shapeRadius`, so particles move outward from where they appear.
    Vec3 local = dir * shapeRadius * Rand01();
    const Transform& t = transform();
    // World-space particles are placed once, here, and do not follow the emitter afterwards; local
    // ones stay relative to it.
    p.position = worldSpace ? t.TransformPoint(local) : local;
    Vec3 v = dir * RandRange(startSpeed);
    p.velocity = worldSpace ? t.TransformDirection(v) + emitterVelocity : v;
    p.lifetime = std::max(RandRange(startLifetime), 0.01f);
    p.size = RandRange(startSize);
    p.color = Color::Lerp(startColorA, startColorB, Rand01());
    if (randomHue) {
        // The hue replaces the whole colour, so the alpha picked between A and B is saved and put
        // back.
        float a = p.color.a;
        p.color = Color::HSVToRGB(Rand01(), 0.75f, 1);
        p.color.a = a;
    }
    p.rotation = Rand01() * 360;
    // Speed varies from half to one and a half times the setting, either way round: 90 gives 45 to
    // 135 degrees per second.
    p.spin = angularSpeed * (Rand01() < 0.5f ? -1.0f : 1.0f) * (0.5f + Rand01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    if (emitting_) {
        float before = time_;
        time_ += dt;
        // The scan stops at the first burst not yet due, so `bursts` must be sorted by time.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
            if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // The fraction carries over between steps, making the rate independent of frame length: 10
        // per second over 0.25 s is 2.5, so two are emitted and 0.5 waits.
        emitCarry_ += rateOverTime * QualityScale() * dt;
        while (emitCarry_ >= 1) {
            EmitOne();
            emitCarry_ -= 1;
        }
        if (time_ >= duration) {
            if (looping) {
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    const Vec3 gravity(0, -math::Gravity * gravityModifier, 0);
    // This form stays between 0 and 1 for any step, so a long frame slows a particle but cannot
    // reverse it: drag 2.5 over 0.4 s halves the velocity.
    float damp = drag > 0 ? 1.0f / (1.0f + drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the move below already includes this step's
        // gravity and drag.
        p.velocity = (p.velocity + gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// Bursts and random hue are reset because only some presets set them. Other fields a preset does
// not assign, such as `maxParticles` or `stretch`, keep their values.
void ParticleSystem::ApplyPreset(ParticlePreset preset) {
    bursts.clear();
    randomHue = false;
    switch (preset) {
        case ParticlePreset::Explosion:
            duration = 1, looping = false, rateOverTime = 0;
            bursts = {{0, 90}};
            startLifetime = {0.5f, 1.1f}, startSpeed = {4, 11}, startSize = {0.5f, 1.3f};
            startColorA = Color(1, 0.85f, 0.3f), startColorB = Color(1, 0.35f, 0.05f);
            endColor = Color(0.3f, 0.1f, 0.05f, 0), endSize = 2.2f;
            // A negative modifier turns gravity upward, so the particles drift up as drag slows
            // them.
            gravityModifier = -0.1f, drag = 2.5f, angularSpeed = 90;
            shape = ParticleShape::Sphere, shapeRadius = 0.4f, blend = ParticleBlend::Additive;
            break;
        case ParticlePreset::Smoke:
            duration = 4, looping = true, rateOverTime = 14;
            startLifetime = {2.5f, 4}, startSpeed = {0.6f, 1.4f}, startSize = {0.6f, 1.0f};
            startColorA = Color(0.45f, 0.45f, 0.47f, 0.55f),
            startColorB = Color(0.3f, 0.3f, 0.32f, 0.45f);
            endColor = Color(0.6f, 0.6f, 0.6f, 0), endSize = 3.5f;
            gravityModifier = -0.02f, drag = 0.3f, angularSpeed = 25;
            shape = ParticleShape::Cone, shapeAngle = 15, shapeRadius = 0.3f,
            blend = ParticleBlend::Alpha;
            break;
        case ParticlePreset::Sparks:
            duration = 1.5f, looping = true, rateOverTime = 50;
            bursts = {{0, 25}};
            startLifetime = {0.3f, 0.8f}, startSpeed = {4, 9}, startSize = {0.05f, 0.12f};
            startColorA = Color(1, 0.95f, 0.6f), startColorB = Color(1, 0.6f, 0.15f);
            endColor = Color(1, 0.3f, 0.05f, 0), endSize = 0.5f;
            gravityModifier = 1, drag = 0.5f, angularSpeed = 0;
            shape = ParticleShape::Cone, shapeAngle = 35, shapeRadius = 0.05f,
            blend = ParticleBlend::Additive;
            break;
        case ParticlePreset::Confetti:
            duration = 3, looping = true, rateOverTime = 40;
            bursts = {{0, 60}};
            startLifetime = {2.5f, 3.5f}, startSpeed = {5, 9}, startSize = {0.12f, 0.22f};
            startColorA = startColorB = Color::White(), randomHue = true;
            endColor = Color(1, 1, 1, 0.6f), endSize = 1;
            gravityModifier = 0.35f, drag = 1.2f, angularSpeed = 360;
            shape = ParticleShape::Cone, shapeAngle = 30, shapeRadius = 0.2f,
            blend = ParticleBlend::Alpha;
            break;
    }
}

ParticleSystem* ParticleSystem::CreatePreset(ParticlePreset preset, Transform* parent) {
    // Indexed by the enum's value, so the names must keep the order of ParticlePreset.
    static const char* names[] = {"Explosion", "Smoke", "Sparks", "Confetti"};
    GameObject* go = GameObject::Create(names[static_cast<int>(preset)], parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->ApplyPreset(preset);
    return ps;
}

}  // namespace engine
