#pragma once
// Every screen of the play scene on one canvas, stacked so the later ones cover the earlier:
// the HUD, the repair prompts, the wasted screen, the pause screen, the level-complete screen,
// then the rating and ramp-mode popups that may open over it.
#include <functional>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace game {
class RateGamePopup;
class TrackCompleteUIController;
class TrackPauseUIController;
class TrackPlayUIController;
class TrackWastedUIController;
class UnlockRampModePopup;
}  // namespace game

namespace scenes::screens {

// What the screens cannot do by themselves; whoever builds the scene supplies them.
struct PlayScreenHooks {
    std::function<void()> restart;    // HUD replay and wasted retry: replay through an interstitial
    std::function<void()> repairCar;  // the repair notice's button: repair through a rewarded ad
};

struct PlayScreens {
    engine::GameObject* canvas = nullptr;
    game::TrackPlayUIController* hud = nullptr;
    game::TrackPauseUIController* pause = nullptr;
    game::TrackWastedUIController* wasted = nullptr;
    game::TrackCompleteUIController* win = nullptr;
    game::RateGamePopup* rate = nullptr;
    game::UnlockRampModePopup* unlockRampMode = nullptr;
    engine::GameObject* tutRepair = nullptr;
    engine::GameObject* notiRepair = nullptr;

    // Screens that, while shown, keep the pause key from pausing (the lose popup, say).
    void BlockPauseKeyWhile(engine::GameObject& screen) const;
};

// A full-screen canvas for the screens, drawn above the driving controls.
engine::GameObject* CreateScreensCanvas(const char* name = "ScreensCanvas", int sortingOrder = 50);

// Builds them all under `canvas` (a new one when null). The HUD's pause button opens the pause
// screen; Escape, P or a controller's Start pause and resume.
PlayScreens BuildPlayScreens(engine::Transform* canvas, PlayScreenHooks hooks = {});

}  // namespace scenes::screens
