#pragma once
// Watches the player car through a level and scores its jumps (see TrickTracker): each trick of
// a clean landing is logged ("Trick: BACK FLIP +500"), named on the HUD for a moment and added
// to the level's stunt score, which the session keeps (GameManager::stuntScore) for the
// level-complete screen and the bests. It counts while the player drives and on until the
// level-complete screen opens, so the jump that lands on the target scores too.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/stunts/TrickTracker.h"

namespace engine {
class CarController;
}

namespace game {

class TrackPlayUIController;

class StuntTracker : public engine::Component {
  public:
    // Where the pop-up shows; none in a headless test without a HUD.
    engine::Ref<TrackPlayUIController> hud;

    void FixedUpdate() override;

    // The tracker's view of `car` this step, given its velocity one step ago.
    static TrickTracker::Sample SampleOf(const engine::CarController& car,
                                         const engine::Vec3& lastVelocity, bool haveLast);

  private:
    void Forget();
    void Scored(const Jump& jump);

    TrickTracker tracker_;
    engine::Ref<engine::CarController> car_;
    engine::Vec3 lastVelocity_{0};
    engine::Vec3 lastPosition_{0};
    bool haveLast_ = false;
};

}  // namespace game
