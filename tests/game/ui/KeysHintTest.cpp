/*
 * Checks that the hint takes its text from the bindings in force when it is built, and that it
 * goes away by itself even with the clock stopped.
 */
#include "engine/input/DriveBindings.h"
#include "engine/ui/Text.h"
#include "game/ui/KeysHint.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using KeysHintTest = UiFixture;

TEST_F(KeysHintTest, NamesTheBoundKeysThenFadesAwayEvenWhenPaused) {
    engine::DriveBindings& bindings = engine::DriveBindings::Current();
    ASSERT_TRUE(bindings.BindKey(engine::DriveAction::Handbrake, 1, engine::KeyCode::H));
    KeysHint& hint = KeysHint::Build(canvas->transform());
    // Reset straight after the build: the hint must still say H, so its text was fixed when it was
    // built.
    bindings.Reset();
    auto* keys = hint.gameObject().transform().Find("handbrake_keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->gameObject().GetComponentInChildren<engine::Text>()->text, "Space / H");
    EXPECT_EQ(KeysHint::KeysText(static_cast<int>(engine::DriveAction::Throttle)), "Up / W");

    SetTimeScale(0);  // a paused game still lets the hint go
    // Half a second short of the show time; the next 1.5 s end a full second past it, which leaves
    // room for the fade.
    Run(hint.showSeconds - 0.5);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    Run(1.5);
    EXPECT_FALSE(hint.gameObject().activeSelf());
    SetTimeScale(1);
}

}  // namespace
}  // namespace game
