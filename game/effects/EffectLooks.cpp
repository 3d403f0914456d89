#include "game/effects/EffectLooks.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::effects {

using engine::Color;
using engine::ParticleBlend;
using engine::ParticleShape;

namespace {

ParticleLook TyreSmoke() {
    ParticleLook p;
    p.lifetime = {1.4f, 2.4f}, p.speed = {0.6f, 1.6f}, p.size = {0.7f, 1.1f};
    p.colorA = Color(0.97f, 0.97f, 0.98f, 0.7f), p.colorB = Color(0.82f, 0.82f, 0.85f, 0.6f);
    p.endColor = Color(1, 1, 1, 0), p.endSize = 4;
    p.gravity = -0.03f, p.drag = 0.8f, p.spin = 40;
    p.angle = 40, p.radius = 0.2f, p.maxParticles = 220, p.count = 60;
    return p;
}

ParticleLook TyreSmokeLow() {
    // Fewer and smaller puffs that clear quickly: blended smoke near the camera is the costliest
    // thing a software rasteriser draws.
    ParticleLook p = TyreSmoke();
    p.lifetime = {0.7f, 1.1f}, p.size = {0.6f, 0.9f}, p.endSize = 2.6f, p.maxParticles = 32;
    return p;
}

ParticleLook Sparks() {
    // Hot streaks in solid colour: light added to a pale road or a bright sky washes out.
    ParticleLook p;
    p.lifetime = {0.25f, 0.55f}, p.speed = {3, 9}, p.size = {0.09f, 0.15f};
    // Deep orange rather than white-hot: it shows on the pale road, on bright walls and sky.
    p.colorA = Color(1, 0.62f, 0.16f), p.colorB = Color(1, 0.38f, 0.06f);
    p.endColor = Color(0.85f, 0.18f, 0.03f, 0), p.endSize = 0.6f;
    p.gravity = 1, p.drag = 0.8f, p.angle = 40, p.radius = 0.08f, p.stretch = 0.05f;
    p.maxParticles = 300, p.count = 200;
    return p;
}

ParticleLook SparksLow() {
    // Thin streaks cost little to fill, so the low level keeps a good share of them.
    ParticleLook p = Sparks();
    p.lifetime = {0.2f, 0.4f}, p.size = {0.11f, 0.16f}, p.maxParticles = 90, p.count = 400;
    return p;
}

ParticleLook Dust() {
    ParticleLook p;
    p.lifetime = {0.8f, 1.5f}, p.speed = {3, 7}, p.size = {0.6f, 1.0f};
    // Warmer and darker than the pale road, so the ring shows on it.
    p.colorA = Color(0.7f, 0.62f, 0.5f, 0.75f), p.colorB = Color(0.55f, 0.5f, 0.44f, 0.65f);
    p.endColor = Color(1, 1, 1, 0), p.endSize = 3;
    p.gravity = 0.05f, p.drag = 3, p.spin = 30;
    p.shape = ParticleShape::Cone, p.angle = 85, p.radius = 0.6f;
    p.maxParticles = 120, p.count = 50;
    return p;
}

ParticleLook DustLow() {
    ParticleLook p = Dust();
    // Fewer, bigger puffs: the ring still reads, at a third of the particles.
    p.lifetime = {0.5f, 0.8f}, p.size = {0.8f, 1.1f}, p.endSize = 2.2f, p.maxParticles = 24;
    return p;
}

ParticleLook LandingSparks() {
    ParticleLook p = Sparks();
    p.speed = {4, 10}, p.angle = 82, p.count = 70;
    return p;
}

ParticleLook LandingSparksLow() {
    ParticleLook p = LandingSparks();
    p.lifetime = {0.2f, 0.4f}, p.size = {0.11f, 0.16f}, p.maxParticles = 70, p.count = 120;
    return p;
}

ParticleLook Splash() {
    ParticleLook p;
    p.lifetime = {0.9f, 1.6f}, p.speed = {6, 14}, p.size = {0.25f, 0.6f};
    p.colorA = Color(0.92f, 0.97f, 1, 0.9f), p.colorB = Color(0.6f, 0.8f, 0.92f, 0.8f);
    p.endColor = Color(1, 1, 1, 0), p.endSize = 1.6f;
    p.gravity = 1.2f, p.drag = 0.3f, p.spin = 60;
    p.angle = 30, p.radius = 1.2f, p.maxParticles = 300, p.count = 200;
    return p;
}

ParticleLook SplashLow() {
    ParticleLook p = Splash();
    p.lifetime = {0.6f, 1.0f}, p.size = {0.35f, 0.7f}, p.endSize = 1.2f, p.maxParticles = 60;
    return p;
}

ParticleLook Spray() {
    // The foam ring left on the water.
    ParticleLook p;
    p.lifetime = {1.2f, 2.0f}, p.speed = {2, 5}, p.size = {0.8f, 1.4f};
    p.colorA = Color(1, 1, 1, 0.7f), p.colorB = Color(0.85f, 0.93f, 1, 0.6f);
    p.endColor = Color(1, 1, 1, 0), p.endSize = 2.5f;
    p.drag = 2, p.spin = 20, p.shape = ParticleShape::Cone, p.angle = 88, p.radius = 1;
    p.maxParticles = 80, p.count = 40;
    return p;
}

ParticleLook SprayLow() {
    ParticleLook p = Spray();
    p.lifetime = {0.6f, 1.0f}, p.maxParticles = 16;
    return p;
}

ParticleLook Trail() {
    ParticleLook p;
    p.lifetime = {0.3f, 0.6f}, p.speed = {0.2f, 1}, p.size = {0.22f, 0.32f}, p.stretch = 0.05f;
    p.colorA = Color(1, 0.85f, 0.4f), p.colorB = Color(1, 0.55f, 0.15f);
    p.endColor = Color(1, 0.4f, 0.1f, 0), p.endSize = 0.3f;
    p.gravity = 0.2f, p.shape = ParticleShape::Sphere, p.radius = 0.05f;
    p.maxParticles = 300, p.count = 90;
    return p;
}

ParticleLook TrailLow() {
    ParticleLook p = Trail();
    p.lifetime = {0.2f, 0.35f}, p.maxParticles = 60;
    return p;
}

ParticleLook Burst() {
    ParticleLook p;
    // Solid colours rather than light added to the sky: the show is by day over bright water.
    // Each star streaks along its flight, so a burst opens as a flower of lines.
    p.lifetime = {1.1f, 1.8f}, p.speed = {10, 15}, p.size = {0.22f, 0.32f}, p.stretch = 0.07f;
    p.endColor = Color(1, 1, 1, 0), p.endSize = 0.7f;
    p.gravity = 0.25f, p.drag = 1.4f, p.spin = 90, p.shape = ParticleShape::Sphere;
    p.radius = 0.2f, p.maxParticles = 1200, p.count = 150, p.hue = true;
    return p;
}

ParticleLook BurstLow() {
    ParticleLook p = Burst();
    // Lines are cheap to fill: a burst keeps most of its stars and lives a little shorter.
    p.lifetime = {0.8f, 1.3f}, p.size = {0.28f, 0.38f}, p.maxParticles = 300, p.count = 260;
    return p;
}

ParticleLook SpeedLines() {
    ParticleLook p;
    // Streaks of air rushing past the view, on a ring around the way ahead.
    p.lifetime = {0.3f, 0.45f}, p.speed = {0, 0}, p.size = {0.06f, 0.09f}, p.stretch = 0.22f;
    p.colorA = Color(1, 1, 1, 0.85f), p.colorB = Color(0.9f, 0.95f, 1, 0.7f);
    p.endColor = Color(1, 1, 1, 0), p.endSize = 1;
    p.shape = ParticleShape::Sphere, p.radius = 0;
    p.maxParticles = 120, p.count = 160;
    return p;
}

ParticleLook SpeedLinesLow() {
    // A few thin lines beside the field-of-view kick.
    ParticleLook p = SpeedLines();
    p.maxParticles = 36, p.count = 260;
    return p;
}

const std::array<EffectLook, size_t(Effect::Count)>& Table() {
    static const std::array<EffectLook, size_t(Effect::Count)> t = {{
        {"TyreSmoke", TyreSmoke(), TyreSmokeLow()},
        {"ScrapeSparks", Sparks(), SparksLow()},
        {"LandingDust", Dust(), DustLow()},
        {"LandingSparks", LandingSparks(), LandingSparksLow()},
        {"Splash", Splash(), SplashLow()},
        {"Spray", Spray(), SprayLow()},
        {"FireworkTrail", Trail(), TrailLow()},
        {"FireworkBurst", Burst(), BurstLow()},
        {"SpeedLines", SpeedLines(), SpeedLinesLow()},
    }};
    return t;
}

}  // namespace

const EffectLook& LookOf(Effect effect) {
    return Table()[size_t(effect)];
}

bool LowForm() {
    return engine::QualitySettings::GetQualityLevel() <= 0;
}

const ParticleLook& FormOf(Effect effect) {
    return LowForm() ? LookOf(effect).low : LookOf(effect).full;
}

void Configure(engine::ParticleSystem& ps, Effect effect) {
    const ParticleLook& p = FormOf(effect);
    ps.looping = true;
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.bursts.clear();
    ps.startLifetime = p.lifetime;
    ps.startSpeed = p.speed;
    ps.startSize = p.size;
    ps.startColorA = p.colorA;
    ps.startColorB = p.colorB;
    ps.randomHue = p.hue;
    ps.endColor = p.endColor;
    ps.endSize = p.endSize;
    ps.gravityModifier = p.gravity;
    ps.drag = p.drag;
    ps.angularSpeed = p.spin;
    ps.shape = p.shape;
    ps.shapeAngle = p.angle;
    ps.shapeRadius = p.radius;
    ps.blend = p.blend;
    ps.stretch = p.stretch;
    ps.maxParticles = p.maxParticles;
    ps.worldSpace = true;
    // Playing with nothing to emit on its own: particles come from EmitAt and still age.
    if (!ps.isEmitting()) ps.Play();
}

engine::ParticleSystem* CreateEmitter(Effect effect, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create(LookOf(effect).name, parent);
    if (parent) o->layer = parent->gameObject().layer;
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    Configure(*ps, effect);
    return ps;
}

void EmitAt(engine::ParticleSystem& ps, const engine::Vec3& at, const engine::Vec3& axis, int count,
            const engine::Vec3& carried) {
    if (count <= 0 || ps.maxParticles <= 0) return;
    engine::Vec3 up = glm::length(axis) > 1e-4f ? glm::normalize(axis) : engine::Vec3(0, 1, 0);
    // The emitter's cone opens along its +Y.
    engine::Quat rot = glm::rotation(engine::Vec3(0, 1, 0), up);
    ps.transform().SetPositionAndRotation(at, rot);
    ps.emitterVelocity = carried;
    ps.Emit(count);
}

}  // namespace game::effects
