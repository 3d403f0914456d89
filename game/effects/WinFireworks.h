#pragma once
// The show over the target at a win: rockets rise from around the platform on sparking trails
// and burst into spheres of coloured stars, one after another for a few seconds. Its random
// numbers are its own, so the show never moves anything the game draws from.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class ParticleSystem;
}

namespace game::effects {

class WinFireworks : public engine::Component {
  public:
    float showSeconds = 3.2f;
    int rockets() const;  // how many one show launches at the current level

    // Starts a show around `centre` (the platform), rockets rising within `radius` of it.
    void Launch(const engine::Vec3& centre, float radius);
    void Stop();

    int launched = 0;
    int bursts = 0;
    bool running() const { return !pending_.empty() || !flying_.empty(); }

    void Awake() override;
    void Update() override;

  private:
    struct Rocket {
        float at = 0;  // seconds into the show
        engine::Vec3 position{0}, velocity{0};
        float fuse = 1;
    };
    float Rand01();

    engine::Ref<engine::ParticleSystem> trail_, burst_;
    std::vector<Rocket> pending_, flying_;
    float clock_ = 0;
    float trailCarry_ = 0;
    uint32_t rng_ = 0x2545f491u;
};

}  // namespace game::effects
