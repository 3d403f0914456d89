/*
 * Drives the level-complete screen from its opening to the scene load that ends it, with fake ads,
 * fake analytics and a fresh profile. The selected mode and level go into the profile before Show,
 * which leaves the rewards, labels and entrance animation ready to check. Ad outcomes are then
 * played by hand as Displayed, Rewarded and Hidden calls, and the profile's cash, diamonds and
 * level selection are compared. Money can arrive twice: from a rewarded ad while the screen is up,
 * and from the level's own reward on leaving. Waits are in game seconds, so the stage checks
 * depend on the durations set in Build.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/session/TrackCompleteUIController.h"
#include "tests/game/session/SessionScreensFixture.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using engine::Vec2;

// Builds the screen in code on the base fixture's canvas, at fixed places that the position checks
// repeat as numbers. Build leaves textStunt unset; a test that wants the stunt line adds that
// label itself before Show.
class TrackCompleteTest : public SessionScreensTest {
  protected:
    // A level-complete screen with every part it animates, hidden as in the scene.
    TrackCompleteUIController* Build() {
        root = Element("PopupWin");
        root->gameObject().SetActive(false);
        engine::GameObject* r = &root->gameObject();
        auto* s = r->AddComponent<TrackCompleteUIController>();
        s->background = Element("Background", r)->gameObject().AddComponent<engine::Image>();
        s->background->color = engine::Color(0, 0, 0, 0.7f);
        s->blocker = &Element("Blocker", r)->gameObject();
        s->blocker->SetActive(false);
        // Takes the two references by reference so that it fills the controller's own fields. The
        // group sits on the same object as the rectangle, so a part's place and its fade belong
        // together.
        auto part = [&](const char* name, Vec2 at, engine::Ref<engine::RectTransform>& rect,
                        engine::Ref<engine::CanvasGroup>& group) {
            rect = Element(name, r, at);
            group = Group(rect.Get());
        };
        part("Title", {0, 300}, s->imageRectTransform, s->imageCanvasGroup);
        part("Rewards", {0, 80}, s->rewardRectTransform, s->rewardCanvasGroup);
        part("X3", {0, -120}, s->x3RectTransform, s->x3CanvasGroup);
        part("Side", {-700, 0}, s->sideRewardRectTransform, s->sideRewardCanvasGroup);
        part("Home", {-300, -350}, s->homeRectTransform, s->homeCanvasGroup);
        part("Retry", {0, -350}, s->retryRectTransform, s->retryCanvasGroup);
        // Shares its place with Retry, so just one of the two may be active at a time; Retry is
        // switched off below and SetLastChance swaps them.
        part("NextCharacter", {0, -350}, s->nextCharacterRectTransform,
             s->nextCharacterCanvasGroup);
        part("NextLevel", {300, -350}, s->nextLevelRectTransform, s->nextLevelCanvasGroup);
        s->retryRectTransform->gameObject().SetActive(false);
        // Cash and diamonds stand 120 to either side of the block's middle. With no diamonds the
        // cash moves to 0, so the -120 has to be restored when diamonds return.
        s->cashReward = Element("Cash", &s->rewardRectTransform->gameObject(), {-120, 0});
        s->diamondReward = Element("Diamond", &s->rewardRectTransform->gameObject(), {120, 0});
        s->textCashReward = Label("CashText", &s->cashReward->gameObject());
        s->textDiamondReward = Label("DiamondText", &s->diamondReward->gameObject());
        s->buttonX3Reward = &s->x3RectTransform->gameObject();
        s->textX3Reward = Label("X3Text", s->buttonX3Reward.Get());
        // The waits in the arrival tests are measured against these durations; a change here means
        // working those waits out again.
        s->imageDuration = s->rewardDuration = s->x3Duration = 0.5f;
        s->x3HighlightDuration = 0.8f;
        return s;
    }
    // Opens the screen on the given level, as the win flow does.
    TrackCompleteUIController* Open(GameMode mode, int index) {
        // The selection has to be in the profile before Show, because the rewards on the screen
        // are those of the selected mode and level.
        profile().currentModeSelected = mode;
        profile().currentTrackSelected = index;
        TrackCompleteUIController* s = Build();
        s->Show();
        return s;
    }
    // Top object of the latest Build. After a test destroys it, the pointer is stale until Build
    // runs again.
    engine::RectTransform* root = nullptr;
};

// In these cases Track pays 500 per level counted from one, so index 14 gives 15 * 500 = 7500,
// while FallBreak starts at 3000 and adds 500 per index, so index 4 gives 5000. Diamonds are a
// hundredth of the cash. The x3 label is three times the cash, 3 * 7500 = 22500, shown as 22.5K.
TEST_F(TrackCompleteTest, RewardsFollowModeAndLevel) {
    struct Case {
        GameMode mode;
        int index;
        int cash, diamonds;
        const char *cashText, *x3Text;
    } cases[] = {
        {GameMode::Track, 0, 500, 5, "500", "1.5K"},
        {GameMode::Track, 14, 7500, 75, "7.5K", "22.5K"},
        {GameMode::FallBreak, 0, 3000, 30, "3K", "9K"},
        {GameMode::FallBreak, 4, 5000, 50, "5K", "15K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x3Text);
        TrackCompleteUIController* s = Open(c.mode, c.index);
        EXPECT_EQ(s->rewardCash, c.cash);
        EXPECT_EQ(s->rewardDiamond, c.diamonds);
        EXPECT_EQ(s->textCashReward->text, c.cashText);
        EXPECT_EQ(s->textX3Reward->text, c.x3Text);
        EXPECT_EQ(s->textDiamondReward->text, std::to_string(c.diamonds));
        // Removes this case's screen before the next Open builds another under the same canvas.
        engine::DestroyImmediate(&root->gameObject());
    }
}

TEST_F(TrackCompleteTest, WithoutDiamondsTheCashSitsCentredAndTheDiamondsHide) {
    TrackCompleteUIController* s = Open(GameMode::Track, 0);
    s->SetReward(800, 0);
    EXPECT_EQ(s->cashReward->anchoredPosition, Vec2(0, 0));
    EXPECT_FALSE(s->diamondReward->gameObject().activeSelf());
    // Going back to a reward with diamonds checks that the centred layout is undone, not just
    // applied once.
    s->SetReward(800, 3);
    EXPECT_EQ(s->cashReward->anchoredPosition, Vec2(-120, 0));
    EXPECT_TRUE(s->diamondReward->gameObject().activeSelf());
}

TEST_F(TrackCompleteTest, ArrivesInStagesOnGameTimeAndStandsStillWhilePaused) {
    TrackCompleteUIController* s = Open(GameMode::Track, 2);
    EXPECT_TRUE(s->blocker->activeSelf());
    // The entrance starts from white, not from the authored black at 0.7; the alpha is back at 0.7
    // by the check 0.4 s later.
    EXPECT_EQ(s->background->color, engine::Color::White());
    // Parts start 150 units from their authored place: the side offer further left, -700 - 150 =
    // -850, and home to the right, -300 + 150 = -150.
    EXPECT_EQ(s->sideRewardRectTransform->anchoredPosition, Vec2(-850, 0));
    EXPECT_EQ(s->homeRectTransform->anchoredPosition, Vec2(-150, -350));

    // Paused for ten seconds: nothing moves.
    engine::Time::SetTimeScale(0);
    // These ten seconds add nothing to game time, so the times noted below count from the moment
    // the scale returns to 1.
    h.Seconds(10);
    EXPECT_FLOAT_EQ(s->homeCanvasGroup->alpha, 0);
    EXPECT_TRUE(s->blocker->activeSelf());
    engine::Time::SetTimeScale(1);

    h.Seconds(0.4);
    EXPECT_NEAR(s->background->color.a, 0.7f, 1e-4f);
    h.Seconds(1.6);  // 2.0 s: the x3 block has risen, the blocker is down, the side offer starts
    EXPECT_EQ(s->x3RectTransform->anchoredPosition, Vec2(0, -120));
    EXPECT_FALSE(s->blocker->activeSelf());
    // The side offer is only just due at 2.0 s, so the tolerance lets it have moved by a fraction
    // of a unit.
    EXPECT_NEAR(s->sideRewardRectTransform->anchoredPosition.x, -850, 0.5f);
    h.Seconds(0.5);  // 2.5 s
    EXPECT_EQ(s->sideRewardRectTransform->anchoredPosition, Vec2(-700, 0));
    EXPECT_FLOAT_EQ(s->sideRewardCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(s->homeCanvasGroup->alpha, 0);
    h.Seconds(1.45);  // 3.95 s: home is in, next character on its way, next level not yet
    EXPECT_EQ(s->homeRectTransform->anchoredPosition, Vec2(-300, -350));
    EXPECT_GT(s->nextCharacterCanvasGroup->alpha, 0);
    EXPECT_FLOAT_EQ(s->nextLevelCanvasGroup->alpha, 0);
    h.Seconds(0.5);  // 4.45 s: all four have arrived
    EXPECT_EQ(s->nextCharacterRectTransform->anchoredPosition, Vec2(0, -350));
    EXPECT_EQ(s->nextLevelRectTransform->anchoredPosition, Vec2(300, -350));
    EXPECT_FLOAT_EQ(s->nextLevelCanvasGroup->alpha, 1);
    // The hidden retry button was left alone.
    EXPECT_EQ(s->retryRectTransform->anchoredPosition, Vec2(0, -350));
    EXPECT_FLOAT_EQ(s->retryCanvasGroup->alpha, 1);

    // The x3 block wiggles endlessly, and Hide stops it where it stands.
    h.Seconds(0.2);
    // A wiggle can pass through upright, so this check depends on the 0.2 s wait landing at a
    // tilted moment.
    EXPECT_NE(s->x3RectTransform->transform().localEulerAngles().z, 0);
    s->Hide();
    EXPECT_FALSE(engine::Tweens::IsTweening(&s->x3RectTransform->transform()));
}

// Show is called again while parts are still displaced. If it took their current places as the
// targets, the offsets would stay in the layout for good; the 4.5 s wait is long enough for a full
// entrance, which ends by 4.45 s.
TEST_F(TrackCompleteTest, ASecondShowStartsFromTheAuthoredPlaces) {
    TrackCompleteUIController* s = Open(GameMode::Track, 0);
    h.Seconds(3.7);  // home arriving, next level still to the side
    s->Show();
    h.Seconds(4.5);
    EXPECT_EQ(s->nextLevelRectTransform->anchoredPosition, Vec2(300, -350));
    EXPECT_EQ(s->imageRectTransform->anchoredPosition, Vec2(0, 300));
    EXPECT_EQ(s->x3RectTransform->transform().localScale(), engine::Vec3(1));
}

// Level index 3 is worth 2000 cash and 20 diamonds. The ad adds 6000 cash but only a single 20
// diamonds, and leaving adds the plain reward, so 100 cash ends at 8100 and 1 diamond at 41.
TEST_F(TrackCompleteTest, X3ThenNextLevelPaysFourTimesTheCashAndAdvancesTheLevel) {
    ReadyTracker();
    AdManager* ads = StartedAdManager();
    ads->doneAdsInterval = false;  // pacing forbids an interstitial: exits go at once
    TrackCompleteUIController* s = Open(GameMode::Track, 3);
    profile().cash = 100;
    profile().diamond = 1;

    s->X3RewardButtonClicked();
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.3);
    EXPECT_EQ(profile().cash, 100 + 3 * 2000);
    EXPECT_EQ(profile().diamond, 1 + 20);
    EXPECT_FALSE(s->buttonX3Reward->activeSelf());
    // The labels show what the win pays in all: the tripled cash now and the reward on leaving.
    EXPECT_EQ(s->textCashReward->text, "8K");
    EXPECT_EQ(s->textDiamondReward->text, "40");

    // The first exit wins: the calls after it must not pay, advance the level again or turn the
    // pending play load into a menu load.
    s->NextLevel();
    s->NextLevel();  // a second tap before the scene changes pays nothing more
    s->BackHome();
    EXPECT_EQ(profile().cash, 100 + 4 * 2000);
    EXPECT_EQ(profile().diamond, 1 + 2 * 20);
    EXPECT_EQ(profile().currentTrackSelected, 4);
    Settle();
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_EQ(fakes.analytics->Count("next_level_click"), 1);
    EXPECT_FALSE(Reported("win_next_level")) << "no interstitial was allowed";
}

// The run's stunt score adds a fifth of it in cash to the level's reward: shown beside the
// reward, tripled by the x3 offer and paid once on leaving, as the reward is.
TEST_F(TrackCompleteTest, TheStuntBonusJoinsTheCashRewardAndIsPaidWithIt) {
    ReadyTracker();
    AdManager* ads = StartedAdManager();
    ads->doneAdsInterval = false;
    profile().currentModeSelected = GameMode::Track;
    profile().currentTrackSelected = 3;
    TrackCompleteUIController* s = Build();
    s->textStunt = Label("StuntText", &s->rewardRectTransform->gameObject());
    s->stuntScore = 810;  // the session's score, when no session is running
    s->Show();
    // A fifth of 810 is 162, so the reward becomes 2162, which the label rounds to 2.2K.
    EXPECT_EQ(s->stuntBonus, 162);
    EXPECT_EQ(s->rewardCash, 2000 + 162);
    EXPECT_EQ(s->textStunt->text, "STUNTS 810  +162");
    EXPECT_TRUE(s->textStunt->gameObject().activeSelf());
    EXPECT_EQ(s->textCashReward->text, "2.2K");
    profile().cash = 0;
    s->X3RewardButtonClicked();
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.3);
    s->NextLevel();
    s->BackHome();
    // The bonus is inside the amount that is tripled as well as the one paid on leaving: 3 * 2162
    // + 2162 = 8648.
    EXPECT_EQ(profile().cash, 4 * (2000 + 162));

    // No tricks, no line and the plain reward.
    engine::DestroyImmediate(&root->gameObject());
    // NextLevel moved the selection on to 4, so it is set back for the plain reward to be the same
    // 2000.
    profile().currentTrackSelected = 3;
    TrackCompleteUIController* plain = Build();
    plain->textStunt = Label("StuntText", &plain->rewardRectTransform->gameObject());
    plain->Show();
    EXPECT_EQ(plain->rewardCash, 2000);
    EXPECT_FALSE(plain->textStunt->gameObject().activeSelf());
}

// The free cash offer grants 2000 a time, whatever the level's own reward of 500, and can be taken
// again once another ad has loaded.
TEST_F(TrackCompleteTest, FreeCashRepeatsAndAFailedAdGrantsNothing) {
    StartedAdManager();
    TrackCompleteUIController* s = Open(GameMode::Track, 0);
    for (int i = 0; i < 2; ++i) {
        s->GetFreeRewards();
        fakes.ads->Rewarded();
        fakes.ads->Hidden(AdFormat::Rewarded);
        // Loads the next ad. The second pass needs it, and the one loaded last is used up by the
        // x3 click that is closed early.
        fakes.ads->FinishLoad(AdFormat::Rewarded, true);
        h.Seconds(0.3);
    }
    EXPECT_EQ(profile().cash, 4000);
    EXPECT_EQ(AdManager::rewardAdsPosition, "get_cash_win");

    // Closed before the reward, then asked with nothing loaded.
    s->X3RewardButtonClicked();
    fakes.ads->Hidden(AdFormat::Rewarded);
    s->X3RewardButtonClicked();
    h.Seconds(0.5);
    EXPECT_EQ(profile().cash, 4000);
    EXPECT_TRUE(s->buttonX3Reward->activeSelf());
}

// A next from FallBreak index 4 goes over to Track at index 5, while from index 1 it stays in
// FallBreak. Replay and home leave the selection as it was, and only home loads the menu.
TEST_F(TrackCompleteTest, ExitsPayAndLoadTheirScene) {
    struct Case {
        const char* exit;
        GameMode mode;
        int index;
        GameMode modeAfter;
        int indexAfter;
        int menu, play;
    } cases[] = {
        {"replay", GameMode::Track, 2, GameMode::Track, 2, 0, 1},
        {"next", GameMode::FallBreak, 4, GameMode::Track, 5, 0, 1},
        {"next", GameMode::FallBreak, 1, GameMode::FallBreak, 2, 0, 1},
        {"home", GameMode::Track, 6, GameMode::Track, 6, 1, 0},
    };
    ReadyTracker();
    AdManager* ads = StartedAdManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exit) + " " + std::to_string(c.index));
        // Set again in each round, so that every exit starts with an interstitial both allowed and
        // loaded.
        ads->doneAdsInterval = true;
        fakes.ads->FinishLoad(AdFormat::Interstitial, true);
        menuLoads = playLoads = 0;
        profile().cash = profile().diamond = 0;
        TrackCompleteUIController* s = Open(c.mode, c.index);
        int replays = 0;
        s->OnReplay = [&] { ++replays; };
        // Copied before the exit, so the later checks compare against what was on offer when the
        // player left.
        int cash = s->rewardCash, diamonds = s->rewardDiamond;
        std::string exit = c.exit;
        if (exit == "replay") s->Replay();
        if (exit == "next") s->NextLevel();
        if (exit == "home") s->BackHome();
        // Nothing is paid while the interstitial is on screen.
        EXPECT_EQ(profile().cash, 0);
        fakes.ads->Displayed(AdFormat::Interstitial);
        fakes.ads->Hidden(AdFormat::Interstitial);
        // Closing the interstitial is what pays and moves the selection, with no frame run in
        // between; only the scene load has to wait for Settle.
        EXPECT_EQ(profile().cash, cash);
        EXPECT_EQ(profile().diamond, diamonds);
        EXPECT_EQ(profile().currentModeSelected, c.modeAfter);
        EXPECT_EQ(profile().currentTrackSelected, c.indexAfter);
        EXPECT_EQ(replays, exit == "replay" ? 1 : 0);
        Settle();
        EXPECT_EQ(menuLoads, c.menu);
        EXPECT_EQ(playLoads, c.play);
    }
    EXPECT_TRUE(Reported("win_replay"));
    EXPECT_TRUE(Reported("win_next_level"));
    EXPECT_TRUE(Reported("win_back_home"));
}

TEST_F(TrackCompleteTest, LastChanceChoosesRetryOrNextCharacterAndNextCharacterPaysNothing) {
    TrackCompleteUIController* s = Open(GameMode::Track, 0);
    s->SetLastChance(true);
    EXPECT_TRUE(s->retryRectTransform->gameObject().activeSelf());
    EXPECT_FALSE(s->nextCharacterRectTransform->gameObject().activeSelf());
    s->SetLastChance(false);
    EXPECT_FALSE(s->retryRectTransform->gameObject().activeSelf());
    int called = 0;
    s->OnNextCharacter = [&] { ++called; };
    // Going on to the next character closes the screen and hands over to the callback, leaving
    // this level's reward of 500 unpaid.
    s->NextCharacter();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(profile().cash, 0);
}

}  // namespace
}  // namespace game::testing
