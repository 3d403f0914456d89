#pragma once
// The play scene's effects director: gives the player's car its effects as it spawns (and the
// sea level of the level it drives), puts the camera kick on the main camera, and sets off the
// fireworks over the target at a win. `enabled` false leaves every effect out (tests compare
// runs with and without them).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game::effects {

class CameraKick;
class CarFx;
class WinFireworks;

class PlayEffects : public engine::Component {
  public:
    static bool enabled;
    // Seconds from the win to the fireworks: the camera pulls back to show the landing then.
    float fireworksDelay = 1.2f;

    CarFx* carFx() const;
    CameraKick* cameraKick() const { return kick_.Get(); }
    WinFireworks* fireworks() const { return fireworks_.Get(); }

    void Awake() override;
    void Update() override;

  private:
    void FollowPlayerCar();

    engine::Ref<engine::GameObject> car_;
    engine::Ref<CameraKick> kick_;
    engine::Ref<WinFireworks> fireworks_;
    bool seaKnown_ = false;
    bool wonShown_ = false;
    float wonFor_ = -1;
};

}  // namespace game::effects
