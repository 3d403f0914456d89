#pragma once
// The win volume on the landing platform: takes control away, parks the car (it brakes to rest
// on the target) and runs the three win stages (landing effect; camera pull-back and effects
// after 2 s; the level-complete screen and the unlock after 3 more seconds), all on scaled game
// time.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class UserData;

// What a win of the current level unlocked, and which prompts it calls for.
struct WinUnlockResult {
    bool unlocked = false;
    bool showRate = false;        // the rating prompt
    bool showUnlockRamp = false;  // the ramp-mode unlock popup
};

class CarVolumeWin : public engine::Component {
  public:
    static constexpr float kStage2Delay = 2;
    static constexpr float kStage3Delay = 3;

    void OnTriggerEnter(engine::Collider& other) override;

    // The stages, public for the scene's tests.
    void Stage2();
    void Stage3();

    // Unlocks the next level when the current one is the newest unlocked (up to the mode's
    // limit) and reports the new count; true when something was unlocked.
    static bool UnlockLevel(UserData& user);
    // The win's unlock with the rating and ramp-mode prompt rules; the prompts are opened
    // through the two calls at their places in the unlock.
    static WinUnlockResult UnlockAfterWin(UserData& user,
                                          const std::function<void()>& showRate = {},
                                          const std::function<void()>& showUnlockRamp = {});
};

}  // namespace game
