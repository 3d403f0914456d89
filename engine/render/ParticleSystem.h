#pragma once
// CPU-simulated billboard particles. Simulation runs in Update on scaled time; the renderer
// draws every live particle as a camera-facing quad. The quality level scales how many
// particles are emitted.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticlePreset { Explosion, Smoke, Sparks, Confetti };
enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleBlend { Alpha, Additive };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Component {
  public:
    // Main settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 2};  // random between x and y
    Vec2 startSpeed{1, 3};
    Vec2 startSize{0.2f, 0.4f};
    Color startColorA = Color::White();
    Color startColorB = Color::White();  // each particle picks between A and B
    bool randomHue = false;              // each particle a random bright hue instead
    Color endColor = Color(1, 1, 1, 0);  // multiplied at the end of life (fade)
    float endSize = 1;                   // size multiplier at the end of life
    float gravityModifier = 0;
    float drag = 0;          // velocity damping per second
    float angularSpeed = 0;  // degrees per second, random sign
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone half angle, degrees
    float shapeRadius = 0.1f;
    ParticleBlend blend = ParticleBlend::Alpha;
    // Seconds of its own motion a particle is drawn along as a streak (0: a round quad); a
    // streak is as wide as the particle's size.
    float stretch = 0;
    // World velocity every particle is given on top of its own as it is emitted (the speed of
    // whatever throws it off); a world-space system only.
    Vec3 emitterVelocity{0};
    TexturePtr texture;  // null: a soft round dot
    bool worldSpace = true;

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless `clear`
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Emits `count` particles at once (scaled by quality like everything else).
    void Emit(int count);
    // Advances by `dt`; Update calls it with the frame's scaled time.
    void Simulate(float dt);

    void ApplyPreset(ParticlePreset preset);
    static ParticleSystem* CreatePreset(ParticlePreset preset, Transform* parent = nullptr);

    // Emission multiplier of the current quality level: 0.35, 0.7, 1.
    static float QualityScale();

    struct Particle {
        Vec3 position{0}, velocity{0};
        Color color;
        float size = 1, rotation = 0, spin = 0;
        float age = 0, lifetime = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;

  private:
    void EmitOne();
    std::vector<Particle> particles_;
    float Rand01();
    float RandRange(const Vec2& r) { return r.x + (r.y - r.x) * Rand01(); }
    uint32_t rng_ = 0x9e3779b9u;  // own stream: effects never disturb gameplay randomness
    float time_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
