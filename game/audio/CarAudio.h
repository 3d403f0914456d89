#pragma once
// The sounds of the player's car beyond its engine hum: the engine under load (a rougher
// layer over the hum, following revs and throttle), tyres screeching in a slide, wind at
// speed, a hit at every impact scaled by its speed, a thump on landing after a jump and a
// splash when the car drops into the sea. Simulation facts are read in the fixed step;
// voices follow per frame.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class CarController;
struct Collision;
}  // namespace engine

namespace game {

class CarAudio : public engine::Component {
  public:
    float seaLevel = -1e9f;        // world height of the water surface
    float impactSpeed = 2.5f;      // slowest hit that is heard, units per second
    float landingAirTime = 0.35f;  // seconds off the ground before a touch-down thumps

    // What has sounded so far (tests and tools read these).
    int impacts = 0;
    int landings = 0;
    int splashes = 0;
    float screechVolume() const;
    float windVolume() const;
    float loadVolume() const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::AudioSource* Loop(const char* name, const engine::AudioClipPtr& clip);

    engine::Ref<engine::CarController> car_;
    engine::Ref<engine::AudioSource> load_, screech_, wind_, shots_;
    float airTime_ = 0;
    float fallSpeed_ = 0;  // fastest downward speed during the current flight
    float lastImpactAt_ = -1;
    float slip_ = 0;
    bool underwater_ = false;
};

}  // namespace game
