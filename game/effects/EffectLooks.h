#pragma once
// The looks of the in-play effects as data: one entry per effect, each with a full form (the
// medium and high levels) and a cheap form for the low level, where the software rasteriser
// pays for every blended pixel (fewer, smaller and shorter-lived particles).
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"

namespace game::effects {

enum class Effect {
    TyreSmoke,
    ScrapeSparks,
    LandingDust,
    LandingSparks,
    Splash,
    Spray,
    FireworkTrail,
    FireworkBurst,
    SpeedLines,
    Count
};

struct ParticleLook {
    engine::Vec2 lifetime{1, 2};
    engine::Vec2 speed{1, 2};
    engine::Vec2 size{0.2f, 0.4f};
    engine::Color colorA = engine::Color::White();
    engine::Color colorB = engine::Color::White();
    engine::Color endColor = engine::Color(1, 1, 1, 0);
    float endSize = 1;
    float gravity = 0;
    float drag = 0;
    float spin = 0;
    engine::ParticleShape shape = engine::ParticleShape::Cone;
    float angle = 25;
    float radius = 0.1f;
    engine::ParticleBlend blend = engine::ParticleBlend::Alpha;
    float stretch = 0;  // seconds of motion each particle is drawn along (0: round puffs)
    int maxParticles = 200;
    // Particles per burst, or per second of a continuous effect, at the high level; the
    // medium and low levels emit ParticleSystem::QualityScale() of it.
    int count = 10;
    bool hue = false;  // each particle a bright hue of its own
};

struct EffectLook {
    const char* name;
    ParticleLook full;
    ParticleLook low;
};

const EffectLook& LookOf(Effect effect);
// The form the current graphics level draws.
const ParticleLook& FormOf(Effect effect);
bool LowForm();

// A world-space emitter that emits only when told, set up as `effect` for the current level.
engine::ParticleSystem* CreateEmitter(Effect effect, engine::Transform* parent);
// Sets `ps` up as `effect` again (the graphics level can change during a level).
void Configure(engine::ParticleSystem& ps, Effect effect);
// Emits `count` particles of `ps` from `at`, its cone axis along `axis`, each also carried
// along by `carried` (the world velocity of what throws them off).
void EmitAt(engine::ParticleSystem& ps, const engine::Vec3& at, const engine::Vec3& axis, int count,
            const engine::Vec3& carried = engine::Vec3(0));

}  // namespace game::effects
