#pragma once
// The player's driving controls as the game sees them: the on-screen canvas of the scene, the
// mobile control scheme it shows, and the player's driver that merges the canvas with the
// desktop devices.
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class PlayerCanvas;
class PlayerDriver;
enum class MobileControlScheme;

class DrivingControls : public EngineSystem {
  public:
    // The running engine's driving controls.
    static DrivingControls& Current();

    // 0 buttons, 1 tilt (mouse x on desktop), 2 steering wheel, 3 joystick; others do nothing.
    bool SetMobileController(int index);
    MobileControlScheme mobileController() const;

    // The on-screen driving canvas, when the scene has one; it shows the chosen scheme.
    PlayerCanvas* canvas() const { return canvas_.Get(); }
    void SetCanvas(PlayerCanvas* canvas);

  private:
    Ref<PlayerCanvas> canvas_;
    int scheme_ = 0;
};

}  // namespace engine
