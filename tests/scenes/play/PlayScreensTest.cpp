// The in-play screens as built for the play scene: wiring, keys and taps, and layouts that stay
// on screen on landscape and phone-shaped windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/profile/UserData.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/session/UnlockRampModePopup.h"
#include "scenes/play/screens/PlayScreens.h"
#include "tests/game/services/ServicesFixture.h"

namespace scenes::screens {
namespace {

// Builds the in-play screens without a running session. Scene loads and the two session operations
// are replaced by counters, so a test can tell what a button asked for by reading a number.
class PlayScreensTest : public game::testing::ServicesTest {
  protected:
    PlayScreensTest() {
        game::UserData::current = std::make_unique<game::UserData>();
        game::UserData::isLoaded = true;
        // The callbacks only count, so asking for the menu or the play scene builds nothing.
        h.engine().scenes().Register(0, "menu", [this] { ++menuLoads; });
        h.engine().scenes().Register(1, "play", [this] { ++playLoads; });
        ui().screenSizeOverride = {1280, 720};
        // Input state is static and outlives a test, so it is cleared here and again in the
        // destructor.
        engine::Input::Reset();
        h.engine().System<engine::InputSystem>();
        // The first callback stands for a restart, reached from the replay button and the wasted
        // screen; the second stands for a repair.
        s = BuildPlayScreens(nullptr, {[this] { ++restarts; }, [this] { ++repairs; }});
    }
    ~PlayScreensTest() override { engine::Input::Reset(); }

    engine::UiSystem& ui() { return h.engine().System<engine::UiSystem>(); }
    // Returns null when no object has that name or it carries no button. The tests press the
    // result directly, so a renamed button crashes the test rather than failing an expectation.
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* o = h.world().FindObject(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // The press and the release get a frame each, so the key is seen going down and then up, and a
    // later call counts as a new press.
    void Key(engine::KeyCode key) {
        engine::Input::SimulateKey(key, true);
        h.Frame();
        engine::Input::SimulateKey(key, false);
        h.Frame();
    }
    // A tap at the centre of the named element, through the event system.
    void Tap(const char* name) {
        engine::Rect r =
            h.world().FindObject(name)->GetComponent<engine::RectTransform>()->ScreenBounds();
        // The middle of the bounds: min (100, 40) with size (200, 50) gives (200, 65). Unlike
        // Button::Press, this goes through the event system, so an element lying on top can take
        // the tap.
        engine::Vec2 at = r.min() + r.size() * 0.5f;
        auto& events = h.engine().System<engine::EventSystem>();
        events.ProcessTouch({0, at, engine::Vec2(0), engine::TouchPhase::Began});
        events.ProcessTouch({0, at, engine::Vec2(0), engine::TouchPhase::Ended});
    }

    PlayScreens s;
    // googletest builds a new fixture for each test, so these counts start from 0 every time.
    int menuLoads = 0, playLoads = 0, restarts = 0, repairs = 0;
};

TEST_F(PlayScreensTest, PauseKeysAndButtonsPauseAndResume) {
    h.Frame();
    EXPECT_TRUE(s.hud->IsActive());
    EXPECT_FALSE(s.pause->IsActive());
    ButtonNamed("ButtonPause")->Press();
    EXPECT_TRUE(s.pause->IsActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Frames still run while the time scale is 0, and the resume key has to work in that state.
    h.Frames(2);
    // Key runs two frames, so a pause screen that opened again on the release frame would be
    // caught too.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(s.pause->IsActive()) << "one press resumes and does not pause again at once";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Key(engine::KeyCode::P);
    EXPECT_TRUE(s.pause->IsActive());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(s.pause->IsActive());
    engine::Input::SimulateGamepadButton(engine::GamepadButton::Start, true);
    h.Frame();
    engine::Input::SimulateGamepadButton(engine::GamepadButton::Start, false);
    h.Seconds(0.5);
    EXPECT_TRUE(s.pause->IsActive());  // its pop-in runs on real time while the game is frozen
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(s.pause->IsActive());

    // Press acts on the button itself, so this reaches the restart callback even though the pause
    // screen has just closed.
    ButtonNamed("ButtonReplay")->Press();
    EXPECT_EQ(restarts, 1);

    // Over the level-complete screen the pause key does nothing.
    s.win->Show();
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(s.pause->IsActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// Losing focus or being minimised opens the pause screen, but not over a screen that covers
// the pause button.
TEST_F(PlayScreensTest, LosingTheWindowPausesPlayUnlessAScreenCoversIt) {
    h.Frame();
    h.world().BroadcastPause(true);
    EXPECT_TRUE(s.pause->IsActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    h.world().BroadcastPause(false);
    EXPECT_TRUE(s.pause->IsActive()) << "coming back leaves the choice to the player";
    // Clears the pause from the first half; otherwise the last check would see the old pause
    // screen instead of a new one.
    s.pause->Continue();
    s.win->Show();
    h.Frame();
    h.world().BroadcastPause(true);
    EXPECT_FALSE(s.pause->IsActive());
}

TEST_F(PlayScreensTest, TheWinScreenTakesTapsOnlyOnceItsButtonsHaveArrived) {
    StartedAdManager()->doneAdsInterval = false;
    // The next-level button is expected to move this from 2 to 3.
    game::UserData::current->currentTrackSelected = 2;
    s.win->Show();
    h.Frame();
    Tap("ButtonNextLevel");
    Key(engine::KeyCode::Return);
    // The same three frames are enough for the load further down, so a count of 0 here means the
    // input was ignored, not that the load is still to come.
    h.Frames(3);
    EXPECT_EQ(playLoads, 0) << "the blocker and the unarrived button ignore taps and keys";

    h.Seconds(4.6);
    Tap("ButtonNextLevel");
    h.Frames(3);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(game::UserData::current->currentTrackSelected, 3);
    EXPECT_EQ(game::UserData::current->cash, 1500);
}

TEST_F(PlayScreensTest, PopupsAndPromptsAreWiredToTheirOperations) {
    s.rate->Show();
    h.Frame();
    ButtonNamed("Star2")->Press();
    // The star's number becomes the score. Submitting this low score closes the popup but leaves
    // the profile unrated.
    EXPECT_EQ(s.rate->StarScore(), 2);
    ButtonNamed("ButtonSubmit")->Press();
    EXPECT_FALSE(s.rate->gameObject().activeSelf());
    EXPECT_FALSE(game::UserData::current->rated);

    s.unlockRampMode->Show();
    h.Seconds(0.5);
    Key(engine::KeyCode::Escape);  // later
    EXPECT_FALSE(s.unlockRampMode->gameObject().activeSelf());
    EXPECT_EQ(game::UserData::current->numTrackFallBreakUnlocked, 1);

    s.notiRepair->SetActive(true);
    h.Seconds(0.4);
    ButtonNamed("ButtonRepair")->Press();
    EXPECT_EQ(repairs, 1);

    s.wasted->Show();
    // Waits before the key, as a screen that is still arriving may not take input yet.
    h.Seconds(1.1);
    Key(engine::KeyCode::Return);
    EXPECT_EQ(restarts, 1);
}

// Every button of every screen lies inside the window, on the shapes players have.
TEST_F(PlayScreensTest, EveryScreenFitsLandscapeAndPortraitWindows) {
    // All the screens are opened together, so one sweep over the live buttons covers them at each
    // window size.
    s.hud->SetResetRemainingCount(2);
    s.tutRepair->SetActive(true);
    s.notiRepair->SetActive(true);
    s.wasted->Show();
    s.win->Show();
    s.rate->Show();
    s.unlockRampMode->Show();
    // Longer than the 4.6 seconds the win screen's buttons are given elsewhere to arrive.
    h.Seconds(5);
    s.pause->SetActive(true);  // last: it freezes the others' arrival
    // A 16:9 window and a longer phone shape, both lying and standing.
    for (engine::Vec2 size : {engine::Vec2(1280, 720), engine::Vec2(720, 1280),
                              engine::Vec2(2340, 1080), engine::Vec2(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ui().screenSizeOverride = size;
        // Lets the layout follow the new size before the bounds are read.
        h.Seconds(1);
        int checked = 0;
        for (engine::Button* b : engine::FindObjectsByType<engine::Button>()) {
            engine::Rect r = b->GetComponent<engine::RectTransform>()->ScreenBounds();
            // Touching the window's edge is allowed; reaching past it is not.
            EXPECT_GE(r.min().x, 0) << b->gameObject().name;
            EXPECT_GE(r.min().y, 0) << b->gameObject().name;
            EXPECT_LE(r.max().x, size.x) << b->gameObject().name;
            EXPECT_LE(r.max().y, size.y) << b->gameObject().name;
            ++checked;
        }
        // Guards against an empty pass: if the search found no buttons, the loop would check
        // nothing and still succeed.
        EXPECT_GT(checked, 15);
    }
}

}  // namespace
}  // namespace scenes::screens
