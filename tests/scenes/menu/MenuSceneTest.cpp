// The menu as a player goes through it, headless: launch, daily reward, home, level, garage, play.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/menu/TrackUIController.h"
#include "scenes/menu/BalanceStrip.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Adds simulated input to the menu fixture. The input state is global, so it is cleared before and
// after each test, and the input system is in place before a test opens the scene.
class MenuSceneTest : public MenuTest {
  protected:
    MenuSceneTest() {
        engine::Input::Reset();
        h.engine().System<engine::InputSystem>();
    }
    ~MenuSceneTest() override { engine::Input::Reset(); }
    // Holds the key for one frame and releases it for another, so the next call is a new press. A
    // screen that takes time to close still needs its own wait afterwards.
    void Key(engine::KeyCode key) {
        engine::Input::SimulateKey(key, true);
        h.Frame();
        engine::Input::SimulateKey(key, false);
        h.Frame();
    }
};

TEST_F(MenuSceneTest, FromLaunchThroughTheDailyRewardToTheFirstLevelWithTheChosenCar) {
    Profile([](UserData& u) { u.session = 2; });  // a returning player: the calendar opens itself
    MainMenuManager& m = Open();
    Settle();
    ASSERT_TRUE(m.popupDailyReward->IsActive());
    h.Seconds(0.6);  // past the popup's input block
    Press("ButtonClaim");
    h.Seconds(0.5);
    EXPECT_FALSE(m.popupDailyReward->IsActive());
    EXPECT_EQ(UserData::current->cash, 1000);
    // The label is shortened while the profile holds the full number: 1000 reads "1K".
    EXPECT_EQ(Label(m.textCash), "1K");

    Press("ButtonPlay");
    EXPECT_TRUE(m.goScrollMode->activeInHierarchy());
    h.Seconds(1);
    Press("FrameTrack");
    EXPECT_TRUE(m.goScrollTrack->activeInHierarchy());
    // activeSelf asks whether the list itself was switched off; activeInHierarchy above also needs
    // its parents to be on.
    EXPECT_FALSE(m.goScrollMode->activeSelf());
    h.Seconds(1);
    // The first track's tile, which is why the profile must hold track 0 at the end.
    m.tfTrackUI->GetChild(0)->gameObject().GetComponent<TrackUIController>()->buttonSelect->Press();
    EXPECT_TRUE(m.popupGarage->activeInHierarchy());
    h.Seconds(1);
    GarageController::Instance->listCarUIFrames[1]->button->Press();  // look at the second car
    Press("ButtonPlay");  // the garage's, the home one is hidden
    // The press doesn't load the level at once. The load has to come within the next 0.7 seconds,
    // and exactly once.
    EXPECT_EQ(playLoads, 0);
    h.Seconds(0.7);
    EXPECT_EQ(playLoads, 1);
    // The choices are read from the global profile, which outlives the menu scene and carries them
    // into play.
    const UserData& u = *UserData::current;
    EXPECT_EQ(u.currentModeSelected, GameMode::Track);
    EXPECT_EQ(u.currentTrackSelected, 0);
    EXPECT_EQ(u.currentCarSelected, 1);
    EXPECT_EQ(MainMenuManager::Instance, nullptr);  // the menu is gone with its scene
}

TEST_F(MenuSceneTest, EscapeGoesBackOneScreenAtATime) {
    Profile([](UserData& u) { u.numTrackUnlocked = 2; });
    MainMenuManager& m = Open();
    Settle();
    Key(engine::KeyCode::Return);  // Play
    EXPECT_TRUE(m.goScrollMode->activeInHierarchy());
    Key(engine::KeyCode::Return);  // the track list
    EXPECT_TRUE(m.goScrollTrack->activeInHierarchy());
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(m.goScrollMode->activeInHierarchy());
    EXPECT_FALSE(m.goScrollTrack->activeSelf());
    Key(engine::KeyCode::Escape);
    // The track screen takes a moment to close, so its state is checked after a wait.
    h.Seconds(0.4);
    EXPECT_FALSE(m.goTrack->activeSelf());
    EXPECT_TRUE(m.popupHome->activeSelf());

    Press("ButtonShop");
    h.Seconds(0.6);
    Key(engine::KeyCode::Escape);  // a popup closes before anything else
    h.Seconds(0.5);
    // The argument true includes inactive objects in the search, since a closed popup may be
    // switched off.
    EXPECT_FALSE(engine::FindFirstObjectByType<ShopUIController>(true)->IsActive());
    EXPECT_TRUE(m.popupHome->activeSelf());

    Press("ButtonGarage");
    EXPECT_TRUE(m.popupGarage->activeSelf());
    EXPECT_TRUE(
        GarageController::Instance->buttonReady->activeSelf());  // from home: Ready, not Play
    EXPECT_FALSE(GarageController::Instance->buttonPlay->activeSelf());
    // East on the gamepad must go back just as Escape does. It is pressed and released by hand
    // because Key takes keyboard codes.
    engine::Input::SimulateGamepadButton(engine::GamepadButton::East, true);
    h.Frame();
    engine::Input::SimulateGamepadButton(engine::GamepadButton::East, false);
    h.Frame();
    EXPECT_TRUE(m.popupHome->activeSelf());
    EXPECT_FALSE(m.popupGarage->activeSelf());
}

// The balances are in sight where they are spent, and follow a purchase at once.
TEST_F(MenuSceneTest, TheGarageTheShopAndTheCustomisationCardsShowTheBalances) {
    Profile([](UserData& u) {
        u.cash = 1500;
        u.diamond = 20;
    });
    MainMenuManager& m = Open();
    Settle();
    // The balance strip shown under `screen`, if any.
    auto shownUnder = [](const engine::GameObject* screen) -> scenes::menu::BalanceLabels* {
        // Several screens can have a strip of their own, so each one found is followed up through
        // its parents until the screen turns up. The walk starts at the strip itself, and the
        // first match is returned.
        for (auto* b : engine::FindObjectsByType<scenes::menu::BalanceLabels>())
            for (const engine::Transform* t = &b->transform(); t; t = t->parent())
                if (&t->gameObject() == screen) return b;
        // No strip under the screen; expectShown turns this into a failure that names the screen.
        return nullptr;
    };
    // The ASSERT leaves just this lambda, so after a missing strip the test goes on to the next
    // screen.
    auto expectShown = [&](const engine::GameObject* screen, const char* cash,
                           const char* diamond) {
        scenes::menu::BalanceLabels* b = shownUnder(screen);
        ASSERT_NE(b, nullptr) << screen->name;
        EXPECT_EQ(Label(b->cash), cash) << screen->name;
        EXPECT_EQ(Label(b->diamond), diamond) << screen->name;
    };
    Press("ButtonShop");
    h.Seconds(0.6);
    // 1500 is shortened to "1.5K", while 20 is small enough to be written in full.
    expectShown(&engine::FindObjectsByType<ShopUIController>()[0]->gameObject(), "1.5K", "20");
    Key(engine::KeyCode::Escape);
    h.Seconds(0.6);

    Press("ButtonGarage");
    h.Seconds(1);
    expectShown(m.popupGarage.Get(), "1.5K", "20");
    Press("ButtonCustomize");
    h.Seconds(1);
    auto* hub = engine::FindObjectsByType<CustomizeUIController>()[0];
    expectShown(&hub->gameObject(), "1.5K", "20");
    hub->OpenCustomizeColor();
    h.Seconds(1);
    auto* paint = engine::FindObjectsByType<CustomizeColorUIController>()[0];
    paint->Paint();
    h.Frame();
    // The paint is paid for in cash, so the label drops from "1.5K" to "1.4K" after a single
    // frame, without the screen being opened again. The diamonds stay as they were.
    expectShown(&paint->gameObject(), "1.4K", "20");
}

}  // namespace
}  // namespace game::testing
