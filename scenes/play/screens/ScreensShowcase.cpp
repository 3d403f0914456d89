// Scenes that open one in-play screen over a sky, to look at it on any window shape:
// `--scene screen-win`, `screen-rate`, `screen-unlock`, `screen-pause`, `screen-hud`,
// `screen-wasted`, `screen-repair`, `screen-settings`.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/profile/UserData.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackMedalUIController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/session/UnlockRampModePopup.h"
#include "scenes/Scenes.h"
#include "scenes/play/screens/InPlayScreens.h"
#include "scenes/play/screens/PlayScreens.h"
#include "scenes/shared/PauseScreen.h"

namespace scenes {
namespace {

using screens::PlayScreens;

// A new page needs an enumerator here, a case in Start and a row in the table of
// RegisterScreensShowcase.
enum class Shown { Win, Rate, Unlock, Pause, Hud, Wasted, Repair, Settings };

// Opens the chosen screen once everything has woken, as the play flow would.
class ScreensShowcase : public engine::Component {
  public:
    PlayScreens screens;
    // Set for the Settings page and null on the others, so only that case may use it.
    game::TrackPauseUIController* settings = nullptr;
    Shown shown = Shown::Win;

    // Build fills in the fields after AddComponent has returned, so the work waits for Start to
    // find them set.
    void Start() override {
        switch (shown) {
            case Shown::Win:
                screens.win->Show();
                // A sample result on the times card: a new best that wins silver.
                if (auto* times =
                        engine::FindFirstObjectByType<game::TrackMedalUIController>(true)) {
                    // The medal is set by hand, not worked out from the times. 21.36 is given both
                    // as the best and as the run's own time, because a new best is the run just
                    // driven.
                    game::RecordUpdate best;
                    best.after.bestTime = 21.36f;
                    best.after.wins = 2;
                    best.medal = game::Medal::Silver;
                    best.newBestTime = true;
                    times->Present(best, {18.5f, 23, 19.82f}, 21.36f);
                }
                break;
            case Shown::Rate:
                // The completed screen goes up first, as the rating popup opens over it.
                screens.win->Show();
                screens.rate->Show();
                break;
            case Shown::Unlock:
                screens.win->Show();
                screens.unlockRampMode->Show();
                break;
            case Shown::Pause:
                screens.hud->SetResetRemainingCount(2);
                screens.pause->SetActive(true);
                break;
            case Shown::Hud:
                screens.hud->SetResetRemainingCount(3);
                screens.hud->Show();
                screens.hud->ShowCheckPointNotification();
                break;
            case Shown::Wasted:
                screens.wasted->Show();
                break;
            case Shown::Repair:
                screens.tutRepair->SetActive(true);
                screens.notiRepair->SetActive(true);
                break;
            case Shown::Settings:
                settings->SetActive(true);
                break;
        }
    }
};

// Builds the whole set of screens whichever page is asked for; the host's Start then opens the one
// in `shown`.
void Build(Shown shown) {
    // Made only when there is none, so a profile already loaded is kept.
    if (!game::UserData::current) game::UserData::current = std::make_unique<game::UserData>();
    engine::RenderSettings::Reset();
    engine::RenderSettings::skybox = engine::CreateSkyMaterial(1);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    // The negative pitch tilts the view 8 degrees upward, so that sky fills more of it behind the
    // screen.
    cam->transform().SetEulerAngles({-8, 30, 0});

    auto* host = engine::GameObject::Create("ScreensShowcase")->AddComponent<ScreensShowcase>();
    host->shown = shown;
    // With a null canvas the builder makes its own. The hooks stay empty, so this scene supplies
    // no replay and no repair.
    host->screens = screens::BuildPlayScreens(nullptr);
    if (shown == Shown::Settings) {
        // The settings screen is not among the play screens, so it is added to their canvas, with
        // the HUD switched off beneath it.
        host->screens.hud->gameObject().SetActive(false);
        host->settings = screens::BuildPauseScreen(host->screens.canvas->transform(), false);
    }
}

}  // namespace

void RegisterScreensShowcase(engine::SceneManager& scenes) {
    // The order of the rows sets the scene numbers: screen-win takes kScreensShowcaseScene and
    // screen-settings that plus 7, so all eight numbers must stay free for these pages.
    const std::pair<const char*, Shown> pages[] = {
        {"screen-win", Shown::Win},       {"screen-rate", Shown::Rate},
        {"screen-unlock", Shown::Unlock}, {"screen-pause", Shown::Pause},
        {"screen-hud", Shown::Hud},       {"screen-wasted", Shown::Wasted},
        {"screen-repair", Shown::Repair}, {"screen-settings", Shown::Settings},
    };
    int index = kScreensShowcaseScene;
    // The lambda keeps its own copy of `shown`, since the table is local and gone by the time a
    // scene is built.
    for (const auto& [name, shown] : pages)
        scenes.Register(index++, name, [shown = shown] { Build(shown); });
}

}  // namespace scenes
