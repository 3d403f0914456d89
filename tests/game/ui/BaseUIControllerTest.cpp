/*
 * Checks how a screen controller runs its show and hide callbacks and how it blocks input for a
 * set time. The fixture lays a clear, inactive image over a 1000 x 1000 screen as the blocker, so
 * taps get through until Block raises it. The callback tests show that a callback is used up by
 * the call that runs it. The block tests step simulated frames and watch the blocker's active
 * flag, and the last one sends real touches through the event system.
 */
#include <gtest/gtest.h>

#include "game/ui/BaseUIController.h"
#include "game/ui/UIInputBlocker.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

struct Taps : engine::Component, engine::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

struct ScreenTest : UiFixture {
    BaseUIController* screen = nullptr;
    engine::GameObject* blocker = nullptr;

    ScreenTest() {
        auto* root = Element("screen", {1000, 1000});
        screen = root->gameObject().AddComponent<BaseUIController>();
        auto* cover = Element("blocker", {1000, 1000}, &root->gameObject());
        // A fully transparent image draws nothing but can still be hit by the pointer, which is
        // what a blocker needs.
        cover->gameObject().AddComponent<engine::Image>()->color = engine::Color::Clear();
        blocker = &cover->gameObject();
        blocker->SetActive(false);
        screen->blocker = blocker;
    }
};

TEST_F(ScreenTest, ShowAndHideRunTheirCallbackOnce) {
    int shown = 0, hidden = 0;
    screen->OnShow = [&] { ++shown; };
    screen->OnHide = [&] { ++hidden; };
    screen->Hide();
    EXPECT_FALSE(screen->IsActive());
    EXPECT_EQ(hidden, 1);
    screen->Show();
    // The first Show used up OnShow, so this one finds nothing to run and the count stays at 1.
    screen->Show();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(shown, 1);
    screen->Hide();
    EXPECT_EQ(hidden, 1);
    screen->SetActive(true);  // only the flag
    EXPECT_TRUE(screen->IsActive());
}

TEST_F(ScreenTest, AShowCallbackMayArmTheNextOne) {
    int first = 0, second = 0;
    screen->OnShow = [&] {
        ++first;
        // The callback replaces itself while it is running. The controller therefore has to take
        // it out of OnShow before the call; clearing the field afterwards would throw away the one
        // armed here.
        screen->OnShow = [&] { ++second; };
    };
    screen->Show();
    screen->Show();
    screen->Show();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ScreenTest, BlockRaisesTheBlockerForItsDuration) {
    screen->Block(0);
    screen->Block(-1);
    EXPECT_FALSE(blocker->activeSelf());
    screen->Block(1);
    EXPECT_TRUE(blocker->activeSelf());
    // Seven frames of 1/8 s, one short of the full second; the next frame ends the block.
    Run(0.875);
    EXPECT_TRUE(blocker->activeSelf());
    Run(0.125);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(ScreenTest, OverlappingBlocksEndWithTheFirstToFinish) {
    screen->Block(2);
    // Blocks are not counted or extended: this one lowers the blocker at 0.5 s although the first
    // still has 1.5 s to run.
    screen->Block(0.5f);
    Run(0.5);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(ScreenTest, BlockWaitsWhileTimeStands) {
    screen->Block(0.5f);
    SetTimeScale(0);
    Run(3);
    EXPECT_TRUE(blocker->activeSelf());
    SetTimeScale(1);
    Run(0.5);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(ScreenTest, TheBlockerSwallowsTaps) {
    auto* button = Element("button", {200, 200}, &screen->gameObject());
    button->gameObject().AddComponent<engine::Image>();
    auto* taps = button->gameObject().AddComponent<Taps>();
    screen->blocker->transform().SetAsLastSibling();  // drawn over the button
    auto tap = [&] {
        h.Frame(kStep);  // lays the canvas out
        Touch({500, 500}, engine::TouchPhase::Began);
        Touch({500, 500}, engine::TouchPhase::Ended);
    };
    tap();
    EXPECT_EQ(taps->clicks, 1);
    screen->Block(1);
    tap();
    EXPECT_EQ(taps->clicks, 1);
    // Shows that the blocker took the tap, and that it did not just miss the button.
    EXPECT_GT(blocker->GetComponent<UIInputBlocker>()->swallowed, 0);
    Run(1);
    tap();
    EXPECT_EQ(taps->clicks, 2);
}

}  // namespace
}  // namespace game
