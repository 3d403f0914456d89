#pragma once
// The real menu scene on a headless engine with fake outside services, a pinned date and a
// profile set up before the scene loads.
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyRewardPopup.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShopUIController.h"
#include "scenes/Scenes.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {

class MenuTest : public ServicesTest {
  protected:
    MenuTest() {
        MainMenuManager::playSceneLoaded = false;
        MainMenuManager::loadRemoteConfigCachedData = false;
        SetDate(2026, 3, 10);
        scenes::RegisterMenuScene(h.engine().scenes());
        // A stand-in play scene that says it was loaded.
        h.engine().scenes().Register(scenes::kPlayScene, "play", [this] { ++playLoads; });
    }

    static void SetDate(int y, int m, int d) {
        engine::DateTime::SetNowOverride(
            engine::DateTime::FromCivil(y, m, d, 12, 0, 0).UnixSeconds());
    }
    // A profile as the launch would load it, then changed by `edit`.
    static UserData& Profile(const std::function<void(UserData&)>& edit = {}) {
        if (!UserData::isLoaded) UserData::Load(false);
        if (edit) edit(*UserData::current);
        return *UserData::current;
    }
    // Loads the menu and lets the ad manager start; ads are ready to show.
    MainMenuManager& Open() {
        Profile();
        h.engine().scenes().LoadNow(scenes::kMenuScene);
        h.Frame();
        // A drawing engine builds the menu behind the loading cover a frame later; one more
        // frame starts what it built.
        if (!engine::FindFirstObjectByType<MainMenuManager>()) {
            h.Frame();
            h.Frame();
        }
        fakes.ads->FinishInitialization();
        fakes.ads->FinishLoad(AdFormat::Interstitial, true);
        fakes.ads->FinishLoad(AdFormat::Rewarded, true);
        fakes.analytics->FinishCheck(engine::DependencyStatus::Available);
        return *MainMenuManager::Instance;
    }
    // Past the loading routine (title, cover fade, music, daily reward).
    void Settle() { h.Seconds(2.7); }

    // The first button of that name on an active object.
    static engine::Button* ButtonNamed(const std::string& name) {
        for (auto* b : engine::FindObjectsByType<engine::Button>())
            if (b->gameObject().name == name) return b;
        return nullptr;
    }
    static void Press(const std::string& name) {
        engine::Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->Press();
    }
    // An earned rewarded ad, its grant delivered.
    void EarnReward() {
        fakes.ads->Displayed(AdFormat::Rewarded);
        fakes.ads->Rewarded();
        fakes.ads->Hidden(AdFormat::Rewarded);
        h.Seconds(AdManager::kRewardedSuccessDelay + 0.1);
        fakes.ads->FinishLoad(AdFormat::Rewarded, true);
    }
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

    int playLoads = 0;
};

}  // namespace game::testing
