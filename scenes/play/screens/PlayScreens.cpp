/*
 * Puts all screens of the play scene on one canvas and joins them to each other and to the
 * session's hooks. The screens are built first, then the HUD and the wasted screen get their
 * callbacks, and last the HUD's key shortcuts are told which screens silence them. The result
 * holds pointers into the canvas's tree.
 */
#include "scenes/play/screens/PlayScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/session/UnlockRampModePopup.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/BannerClearance.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/play/screens/InPlayPopups.h"
#include "scenes/play/screens/InPlayScreens.h"
#include "scenes/play/screens/WinPopup.h"
#include "scenes/shared/PauseScreen.h"

namespace scenes::screens {

using namespace game::kit;

engine::GameObject* CreateScreensCanvas(const char* name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // Sized from the window's short side: the screens' content keeps to a central square that
    // fits it, and their text reads as well on an upright phone as on a wide one.
    scaler->referenceResolution = {1920, 1080};
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ShortSide;
    return root;
}

// Applies to every shortcut under the HUD, not to the pause button's alone. Entries add up, so
// call it once for each screen, and only after the HUD is built: without one it does nothing.
void PlayScreens::BlockPauseKeyWhile(engine::GameObject& screen) const {
    if (!hud) return;
    for (game::KeyShortcut* k : hud->gameObject().GetComponentsInChildren<game::KeyShortcut>(true))
        k->blockedBy.emplace_back(&screen);
}

PlayScreens BuildPlayScreens(engine::Transform* canvas, PlayScreenHooks hooks) {
    PlayScreens s;
    // A canvas passed in is used as it is, with its own scaling; only a null one leads to a new
    // canvas with the settings above.
    s.canvas = canvas ? &canvas->gameObject() : CreateScreensCanvas();
    engine::Transform& c = BannerClearance::Area(s.canvas->transform());

    s.hud = BuildHud(c);
    RepairPrompts repair = BuildRepairPrompts(c, std::move(hooks.repairCar));
    s.tutRepair = repair.tutRepair;
    s.notiRepair = repair.notiRepair;
    s.wasted = BuildWastedScreen(c);
    s.pause = BuildPauseScreen(c, true);
    s.win = BuildWinPopup(c);
    // The rate and new-mode popups open over the level-complete screen, so they are added after
    // it.
    s.rate = BuildRatePopup(c);
    s.unlockRampMode = BuildUnlockRampPopup(c);

    engine::Ref<game::TrackPauseUIController> pause(s.pause);
    s.hud->OnPause = [pause] {
        if (pause) pause->SetActive(true);
    };
    // Copied, not moved, because the wasted screen needs the same hook on the next line.
    s.hud->OnReplay = hooks.restart;
    s.wasted->OnRetry = hooks.restart;
    // The repair prompts are left out, so the pause key goes on working while they show. All five
    // pointers are dereferenced here, so each screen must have been built.
    for (engine::GameObject* cover :
         {&s.win->gameObject(), &s.rate->gameObject(), &s.unlockRampMode->gameObject(),
          &s.wasted->gameObject(), &s.pause->gameObject()})
        s.BlockPauseKeyWhile(*cover);
    return s;
}

}  // namespace scenes::screens
