#pragma once
// The car's working parts, owned by CarController and stepped by it in the fixed step:
// suspension (ray per wheel, spring and damper, anti-roll), drive (engine, gears, brakes),
// skidding (tyre grip and slip) and effects (engine sound, sparks, skid marks; per frame).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
class Transform;
class GameObject;
struct CarTuning;

// One wheel: authored mount and the state the parts share.
struct CarWheel {
    // Authored.
    Vec3 mount{0};  // body-local top of the suspension travel
    float radius = 0.35f;
    float suspensionTravel = 0.3f;
    bool steers = false;
    bool driven = true;
    bool rear = false;
    Ref<Transform> visual;  // model turned and moved per frame, optional

    // State.
    bool attached = true;
    bool grounded = false;
    float compression = 0;  // 0 fully extended .. 1 bottomed out
    float lastCompression = 0;
    float steerAngle = 0;  // degrees
    float spin = 0;        // degrees, visual
    float spinRate = 0;    // degrees per second
    float load = 0;        // suspension force, newtons
    float slip = 0;        // sideways slide speed, units per second
    float driveForce = 0;  // wanted along the tyre this step (engine and brakes), newtons
    Vec3 contactPoint{0};
    Vec3 contactNormal{0, 1, 0};
};

class CarSuspension {
  public:
    // Casts the wheels and applies spring, damper and anti-roll forces.
    void Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& tuning, float dt);
};

class CarDrive {
  public:
    float rpm = 800;
    int gear = 1;
    // Engine and brake forces wanted at each grounded wheel (applied by the skid part, which
    // shares each tyre's grip between them and cornering).
    void Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& tuning,
              float throttle, float brake, float handbrake, bool engineOn, float dt);
};

class CarSkid {
  public:
    bool drifting = false;
    void Step(Rigidbody& body, std::vector<CarWheel>& wheels, const CarTuning& tuning,
              float handbrake, float dt);
};

class AudioSource;
class ParticleSystem;

class CarEffects {
  public:
    // Extra listeners (tests, a game-side effect); the car's own sound and sparks are below.
    std::function<void(float pitch, float volume)> engineSound;
    std::function<void(const Vec3& point, const Vec3& normal, float intensity)> sparks;
    int sparkCount = 0;
    float enginePitch = 1;

    // Gives the car a looping engine voice and a sparks emitter on a child object.
    void Attach(GameObject& car, bool engineRunning);
    void Frame(float rpm, float throttle, float maxRpm, bool engineRunning);
    void Impact(const Vec3& point, const Vec3& normal, float speed, bool particlesOn);

  private:
    Ref<AudioSource> engine_;
    Ref<ParticleSystem> sparks_;
};

}  // namespace engine
