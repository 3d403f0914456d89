#pragma once
// The in-play effects of the player's car: tyre smoke and skid marks while it slides, sparks
// while its body scrapes a wall, dust (and sparks, if it bottoms out) on a hard landing with a
// shake of the camera, a splash where it drops into the sea, and the camera's speed kick near
// the top of its range. It only reads the car: nothing here pushes a body or draws from the
// game's random numbers, so a run is the same with effects or without.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/effects/EffectLooks.h"

namespace engine {
class CarController;
class Collider;
class ParticleSystem;
struct Collision;
}  // namespace engine

namespace game::effects {

class CameraKick;
class SkidMarks;

class CarFx : public engine::Component {
  public:
    float slideSlip = 3;           // sideways slide of a tyre, m/s, that smokes and marks
    float scrapeSpeed = 3;         // speed along a wall that throws sparks, m/s
    float landingAirTime = 0.35f;  // seconds off the ground before a touch-down counts
    float hardLanding = 6;         // downward speed, m/s, of a landing that raises dust
    float bottomingLanding = 12;   // one that also throws sparks from the underbody
    float seaLevel = -1e9f;        // world height of the water
    engine::Ref<CameraKick> camera;
    engine::Ref<SkidMarks> skidMarks;

    // What has fired so far (tests and tools read these).
    int smokePuffs = 0;
    int scrapeSparks = 0;
    int landings = 0;
    int splashes = 0;
    int speedLines = 0;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

  private:
    struct Touch {
        engine::Ref<engine::Collider> other;
        engine::Vec3 localPoint{0};  // on the car
        engine::Vec3 normal{0};      // world, from the wall toward the car
    };
    void Slides(float dt);
    void Scrapes(float dt);
    void Landing(float dt);
    void Sea();
    void Speed();
    void Reconfigure();
    float MoteRand();

    engine::Ref<engine::CarController> car_;
    engine::Ref<engine::ParticleSystem> smoke_, sparks_, dust_, bottomSparks_, splash_, spray_,
        motes_;
    std::vector<Touch> touches_;
    std::vector<float> smokeCarry_;
    float sparkCarry_ = 0;
    float moteCarry_ = 0;
    uint32_t moteSeed_ = 0x2545f491u;
    engine::Vec3 lastEye_{0};
    bool eyeKnown_ = false;
    float airTime_ = 0;
    float fallSpeed_ = 0;
    bool underwater_ = false;
    int level_ = -1;
};

}  // namespace game::effects
