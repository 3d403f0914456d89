// The on-screen driving controls of the real play scene show only with touch, or as the
// player chose.
#include "engine/controls/PlayerCanvas.h"
#include "engine/input/Input.h"
#include "game/profile/ControlSettings.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

// The input state and the control settings are shared, not owned by the fixture, so it resets the
// input on both sides of a test and puts the settings choice back to 0 afterwards; otherwise the 2
// set by the last test could reach the next one.
class OnScreenControlsTest : public PlaySessionTest {
  protected:
    OnScreenControlsTest() {
        engine::Input::Reset();
        h.engine().System<engine::InputSystem>();
    }
    ~OnScreenControlsTest() override {
        ControlSettings::Current().SetOnScreenControls(0);
        engine::Input::Reset();
    }
    // Returns null when the scene has no canvas, so callers assert on it first. The closing frame
    // lets the visibility request settle before Drawn is read.
    engine::PlayerCanvas* Canvas() {
        Start(GameMode::Track, 0);
        h.Frame();
        auto* c = engine::FindFirstObjectByType<engine::PlayerCanvas>(true);
        if (c) c->SetControllerButtonsVisible(true);  // as when the player takes the car
        h.Frame();
        return c;
    }
    static bool Drawn(engine::PlayerCanvas* c) { return c->controllerButtons->activeSelf(); }
    // Press and release each get their own frame. The finger is already up on return, so controls
    // seen afterwards have outlasted the touch.
    void Touch() {
        engine::Input::SimulateTouch(1, {600, 200}, engine::TouchPhase::Began);
        h.Frame();
        engine::Input::SimulateTouch(1, {600, 200}, engine::TouchPhase::Ended);
        h.Frame();
    }
    void Key() {
        engine::Input::SimulateKey(engine::KeyCode::UpArrow, true);
        h.Frame();
        engine::Input::SimulateKey(engine::KeyCode::UpArrow, false);
        h.Frame();
    }
};

TEST_F(OnScreenControlsTest, HiddenWithoutTouchShownByAFingerAndPutAwayByKeys) {
    engine::PlayerCanvas* c = Canvas();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(Drawn(c));  // no touch screen here
    Touch();
    EXPECT_TRUE(Drawn(c));
    Key();
    EXPECT_FALSE(Drawn(c));
    Touch();
    EXPECT_TRUE(Drawn(c));
    // Play hiding them (intro, results) still wins.
    c->SetControllerButtonsVisible(false);
    h.Frame();
    EXPECT_FALSE(Drawn(c));
}

TEST_F(OnScreenControlsTest, AlwaysAndNeverOverrideTheDevice) {
    engine::PlayerCanvas* c = Canvas();
    ASSERT_NE(c, nullptr);
    // With 1 the key press, which hides the controls in the test above, leaves them drawn.
    ControlSettings::Current().SetOnScreenControls(1);
    Key();
    EXPECT_TRUE(Drawn(c));
    // With 2 a touch no longer brings them up.
    ControlSettings::Current().SetOnScreenControls(2);
    Touch();
    EXPECT_FALSE(Drawn(c));
}

}  // namespace
}  // namespace game::testing
