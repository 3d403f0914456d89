/*
 * Exercises the rating prompt and the ramp-mode unlock prompt by calling their button methods
 * directly on small hand-built widgets. Each fixture builds its popup closed, so that Show is what
 * opens it, and the tests then read the result from the widgets, the player's profile, the log and
 * the scene-load counter. The profile is the state shared by popup and test: a choice such as
 * rating or unlocking has to end up there.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/session/RateGamePopup.h"
#include "game/session/UnlockRampModePopup.h"
#include "tests/game/session/SessionScreensFixture.h"

namespace game::testing {
namespace {

class RatePopupTest : public SessionScreensTest {
  protected:
    RatePopupTest() {
        auto* root = Element("PopupRate");
        root->gameObject().SetActive(false);
        popup = root->gameObject().AddComponent<RateGamePopup>();
        for (int i = 0; i < 5; ++i) {
            popup->imagesStarGray[i] =
                Element("Grey", &root->gameObject())->gameObject().AddComponent<engine::Image>();
            popup->imagesStarGold[i] =
                Element("Gold", &root->gameObject())->gameObject().AddComponent<engine::Image>();
        }
        popup->CloseAction = [this] { ++closed; };
    }
    // "G" for a gold star shown, "-" for a grey one, left to right.
    std::string Stars() const {
        std::string s;
        for (int i = 0; i < 5; ++i) {
            bool gold = popup->imagesStarGold[i]->gameObject().activeSelf();
            bool grey = popup->imagesStarGray[i]->gameObject().activeSelf();
            // A position with both images shown, or neither, gives "?". Such a broken pair then
            // fails the comparison instead of passing for a gold or grey star.
            s += gold && !grey ? 'G' : (!gold && grey ? '-' : '?');
        }
        return s;
    }
    RateGamePopup* popup = nullptr;
    int closed = 0;
};

TEST_F(RatePopupTest, OpensFullAndShowsTheChosenStars) {
    popup->Show();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(Stars(), "GGGGG");
    popup->SelectStar(2);
    EXPECT_EQ(Stars(), "GG---");
    popup->Show();
    EXPECT_EQ(Stars(), "GGGGG") << "a new prompt starts from five stars again";
    popup->SelectStar(0);
    EXPECT_EQ(Stars(), "-----");
}

TEST_F(RatePopupTest, OnlyFourOrFiveStarsOpenTheStoreAndStopThePrompt) {
    // Zero is the lowest choice and 3 the highest that stays away from the store. Both still close
    // the popup and run CloseAction, hence the count of 2 afterwards.
    for (int stars : {0, 3}) {
        popup->Show();
        popup->SelectStar(stars);
        popup->Submit();
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_FALSE(profile().rated);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(log.Contains("OpenStorePage"));

    popup->Show();
    popup->SelectStar(4);
    popup->Submit();
    EXPECT_TRUE(profile().rated);
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(log.Contains("OpenStorePage appstream://" + RateGamePopup::AppId));
}

// The refused ids cover an empty string, a name without a dot, an empty part in the middle or at
// the front, and characters such as a space, a semicolon or a slash.
TEST(StorePage, RefusesIdsThatAreNotReverseDns) {
    engine::LogCapture log;
    for (const char* id :
         {"", "velkaro", "io..velkaro", "io.velkaro;rm -rf", "io.velkaro/x", ".io.a"})
        EXPECT_FALSE(engine::Application::OpenStorePage(id)) << id;
    EXPECT_TRUE(engine::Application::OpenStorePage("io.velkaro.Velkaro"));
}

class UnlockRampPopupTest : public SessionScreensTest {
  protected:
    UnlockRampPopupTest() {
        auto* root = Element("PopupUnlockNewMode");
        root->gameObject().SetActive(false);
        popup = root->gameObject().AddComponent<UnlockRampModePopup>();
        popup->bg = root->gameObject().AddComponent<engine::Image>();
        // This opacity is the one the fade has to come back to: Show drops it to 0 and it rises to
        // 0.8 again.
        popup->bg->color = engine::Color(0, 0, 0, 0.8f);
        engine::RectTransform* panel = Element("Main", &root->gameObject());
        popup->main = panel;
        popup->canvasGroup = Group(panel);
        popup->imageRampMode = &Element("Ramp", &panel->gameObject())->gameObject();
        popup->imageFlyMode = &Element("Fly", &panel->gameObject())->gameObject();
        popup->showDuration = 0.4f;
    }
    UnlockRampModePopup* popup = nullptr;
};

TEST_F(UnlockRampPopupTest, OpeningUnlocksTheModeAndThePanelTakesInputOnceGrown) {
    popup->Show();
    EXPECT_EQ(profile().numTrackFallBreakUnlocked, 1);
    EXPECT_FLOAT_EQ(popup->bg->color.a, 0);
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(popup->main->transform().localScale().x, 0.5f);
    // At 0.3 s the backdrop has finished fading, but the panel's 0.4 s growth has not, so input
    // stays blocked. A further 0.15 s makes 0.45 s, past the end of the growth.
    h.Seconds(0.3);
    EXPECT_NEAR(popup->bg->color.a, 0.8f, 1e-4f);
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
    h.Seconds(0.15);
    EXPECT_TRUE(popup->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1);
    EXPECT_EQ(popup->main->transform().localScale(), engine::Vec3(1));

    popup->Later();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(profile().numTrackFallBreakUnlocked, 1) << "later keeps the mode unlocked";

    popup->SetUnlockRampMode(false);
    EXPECT_FALSE(popup->imageRampMode->activeSelf());
    EXPECT_TRUE(popup->imageFlyMode->activeSelf());
}

TEST_F(UnlockRampPopupTest, PlayNowStartsTheFirstRampLevelWithoutPayingTheWin) {
    // Both values start away from zero, so the track's reset to 0 and the untouched cash can be
    // told apart from defaults.
    profile().currentTrackSelected = 3;
    profile().cash = 10;
    popup->Show();
    popup->PlayNow();
    EXPECT_EQ(profile().currentModeSelected, GameMode::FallBreak);
    EXPECT_EQ(profile().currentTrackSelected, 0);
    h.Frame();  // a synchronous load: done at the end of this frame
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(profile().cash, 10);
}

}  // namespace
}  // namespace game::testing
