/*
 * Exercises the main menu as a player moves through it: home, mode chooser, level lists, garage,
 * and the ads that pay out currency. Most tests write the profile first and then call Open,
 * because the menu draws its locks, counts and labels from it. Actions go through the same OnClick
 * methods the buttons stand for, and the results are read back from the widgets, from UserData and
 * from the fake ad and analytics services. Timed behaviour is checked by advancing the harness
 * clock, so the waits are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/cameras/GarageCameraController.h"
#include "game/menu/GarageController.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/ModeUIFrame.h"
#include "game/menu/TrackUIController.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Helpers that read a level list through its child transforms, so index 0 is the first level
// shown.
class MainMenuManagerTest : public MenuTest {
  protected:
    static std::vector<TrackUIController*> Entries(engine::Transform* list) {
        std::vector<TrackUIController*> out;
        for (int i = 0; i < list->childCount(); ++i)
            out.push_back(list->GetChild(i)->gameObject().GetComponent<TrackUIController>());
        return out;
    }
    // An entry counts only if its button can be pressed and its lock is hidden, so a half-updated
    // entry lowers the number.
    static int OpenEntries(engine::Transform* list) {
        int n = 0;
        for (auto* e : Entries(list))
            n += e->buttonSelect->interactable && !e->goLock->activeSelf();
        return n;
    }
};

TEST_F(MainMenuManagerTest, LevelListsAndTheRampLockFollowTheUnlockedLevels) {
    struct Case {
        int unlocked;
        int openEntries;
        const char* count;  // home label and track frame
        float fill;
        bool rampOpen;
    };
    // The ramp opens above 5 unlocked levels, not at 5. The last row has more levels unlocked than
    // the list holds, so the count and the fill must stop at 15/15 and 1.
    const Case cases[] = {
        {1, 1, "1/15", 1 / 15.0f, false},
        {5, 5, "5/15", 5 / 15.0f, false},  // equal to the threshold: still locked
        {6, 6, "6/15", 6 / 15.0f, true},
        {20, 15, "15/15", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Profile([&](UserData& u) {
            u.numTrackUnlocked = c.unlocked;
            u.numTrackFallBreakUnlocked = 2;
            // The fraction is cut off rather than rounded: 187.6 has to read 187m, where rounding
            // would give 188m.
            u.progressData.recordedHighestHeight = 187.6f;  // the farthest ramp flight
        });
        MainMenuManager& m = Open();
        EXPECT_EQ(OpenEntries(m.tfTrackUI.Get()), c.openEntries);
        // The ramp list follows its own counter, so two entries are open even in the rows where
        // the ramp mode itself is still locked.
        EXPECT_EQ(OpenEntries(m.tfTrackFallBreakUI.Get()), 2);
        EXPECT_EQ(Label(m.textTrackUnlocked), c.count);
        m.ShowMode(false);
        ModeUIFrame& track = *m.frameModes[0];
        ModeUIFrame& ramp = *m.frameModes[1];
        EXPECT_EQ(Label(track.textProgress), c.count);
        EXPECT_FLOAT_EQ(track.imageProgress->fillAmount, c.fill);
        EXPECT_EQ(ramp.lockObject->activeSelf(), !c.rampOpen);
        EXPECT_EQ(ramp.canvasGroup->blocksRaycasts, c.rampOpen);
        if (c.rampOpen) {
            EXPECT_EQ(Label(ramp.textProgress), "2/5");
            EXPECT_EQ(Label(ramp.textHeight), "187m");
        } else
            EXPECT_EQ(Label(ramp.textLevelUnlock), "5");
    }
}

TEST_F(MainMenuManagerTest, EntriesShowTheirNumbersRewardsAndLockedLook) {
    MainMenuManager& m = Open();
    auto track = Entries(m.tfTrackUI.Get());
    auto ramp = Entries(m.tfTrackFallBreakUI.Get());
    ASSERT_EQ(track.size(), 15u);
    ASSERT_EQ(ramp.size(), 5u);
    EXPECT_EQ(track[9]->textTrack->text, "Track 10");
    EXPECT_EQ(track[9]->textRewardCash->text, "5000");
    EXPECT_EQ(track[9]->textRewardDiamond->text, "50");
    EXPECT_EQ(ramp[4]->textRewardCash->text, "5000");
    EXPECT_EQ(ramp[4]->textRewardDiamond->text, "50");
    EXPECT_EQ(ramp[0]->rewardCash, 3000);
    // With only the first level open, the second one's screenshot is darkened to a fifth of its
    // brightness at full opacity, while the first keeps its own colours.
    EXPECT_EQ(track[1]->imageScreenshot->color, engine::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(track[0]->imageScreenshot->color, engine::Color(1, 1, 1, 1));
}

TEST_F(MainMenuManagerTest, FirstRunShowsTheBannerAndReportsTheFirstSessionOnce) {
    Profile([](UserData& u) { u.session = 1; });
    MainMenuManager& m = Open();
    Settle();
    EXPECT_FALSE(m.popupDailyReward->IsActive());  // never on the very first session
    EXPECT_TRUE(AdManager::Instance()->IsBannerVisible());
    EXPECT_TRUE(UserData::current->tempData.logEvent_FirstSessionLoadingCompleted);
    // Counts afresh on each call, so the same lambda can show that reloading the menu adds no
    // second report.
    auto sent = [&] {
        int n = 0;
        for (auto& p : fakes.analytics->properties) n += p.first == "unlock_level";
        return n;
    };
    EXPECT_EQ(sent(), 1);

    // Back from play with the calendar finished: no popup, and no marker calling the player to
    // a calendar with nothing left in it.
    Profile([](UserData& u) { u.tempData.receiveRewardIndex = 6; });
    h.engine().scenes().LoadNow(scenes::kMenuScene);
    Settle();
    // The scene was loaded again, so the menu is fetched anew through Instance; m refers to the
    // one opened before the reload.
    MainMenuManager& again = *MainMenuManager::Instance;
    EXPECT_FALSE(again.popupDailyReward->IsActive());
    EXPECT_FALSE(again.popupDailyReward->dailyRewardButtonWarningObject->activeSelf());
    EXPECT_EQ(sent(), 1);
}

TEST_F(MainMenuManagerTest, LaterSessionsOpenTheDailyRewardByThemselves) {
    Profile([](UserData& u) {
        u.session = 2;
        u.musicVolume = 0.4f;
    });
    MainMenuManager& m = Open();
    // The popup has to open between 2.3 and 2.7 seconds after the menu does, which leaves some
    // room for frame steps.
    h.Seconds(2.3);
    EXPECT_FALSE(m.popupDailyReward->IsActive());  // not before the cover has lifted
    h.Seconds(0.4);
    EXPECT_TRUE(m.popupDailyReward->IsActive());
    EXPECT_FLOAT_EQ(m.bgMusic->volume, 0.4f);
}

TEST_F(MainMenuManagerTest, LeavingTheGarageHomeSnapsUnlessPositionAndTurnAreBothAway) {
    struct Case {
        engine::Vec3 pos;
        engine::Vec2 turn;
        bool glides;
    };
    const engine::Vec3 home{1.32f, -0.28f, -4.25f}, away{-0.82f, -0.33f, -4.25f};
    // All four pairings of position and turn. A camera that already matches home in one of them
    // jumps the rest of the way, even from the far position in the second row; only the last row,
    // away in both, glides.
    const Case cases[] = {
        {home, {22, -43}, false},
        {away, {22, -43}, false},
        {home, {20, -126}, false},
        {away, {20, -126}, true},
    };
    MainMenuManager& m = Open();
    GarageCameraController& cam = *m.cameraController;
    for (const Case& c : cases) {
        m.OnClickGarage();
        EXPECT_TRUE(LoadingManager::Instance()->isInGarageHome);
        cam.SetTransform(c.pos, c.turn.x, c.turn.y, 0);
        m.OnClickShowHome();  // the interstitial gate is closed: home at once
        EXPECT_TRUE(m.popupHome->activeSelf());
        EXPECT_FALSE(m.popupGarage->activeSelf());
        EXPECT_FALSE(cam.gameObject().activeSelf());
        EXPECT_TRUE(m.cameraHome->activeSelf());
        // Read before any time passes: a snap is already within 0.01 of the home pose, while a
        // glide has both position and turn still to cover.
        EXPECT_EQ(glm::distance(cam.GetCameraLocalPos(), home) > 0.01f, c.glides);
        EXPECT_EQ(glm::distance(cam.GetCameraPitchYawRotation(), engine::Vec2(22, -43)) > 0.01f,
                  c.glides);
        // The garage camera object is already switched off here, yet its pose must still arrive,
        // so the glide cannot depend on that object being active.
        h.Seconds(0.55);
        EXPECT_LT(glm::distance(cam.GetCameraLocalPos(), home), 1e-3f);
        EXPECT_LT(glm::distance(cam.GetCameraPitchYawRotation(), engine::Vec2(22, -43)), 1e-3f);
    }
}

TEST_F(MainMenuManagerTest, ChoosingALevelOpensTheGarageOnThePlayPathAndBackReturnsToTheList) {
    Profile([](UserData& u) { u.numTrackUnlocked = 3; });
    MainMenuManager& m = Open();
    Settle();
    // Walks from home to the mode chooser and on to the track list. The third entry can be pressed
    // because the profile has three levels unlocked.
    m.OnClickPlay();
    m.ShowMode(false);
    m.OnClickTrackMode();
    Entries(m.tfTrackUI.Get())[2]->buttonSelect->Press();
    EXPECT_EQ(UserData::current->currentTrackSelected, 2);
    EXPECT_EQ(UserData::current->currentModeSelected, GameMode::Track);
    EXPECT_TRUE(m.popupGarage->activeSelf());
    EXPECT_FALSE(m.popupListLevel->activeSelf());
    EXPECT_FALSE(LoadingManager::Instance()->isInGarageHome);
    EXPECT_FALSE(
        GarageController::Instance->buttonReady->activeSelf());  // Ready belongs to the home path
    EXPECT_TRUE(GarageController::Instance->buttonPlay->activeSelf());

    // The same call that led home in the camera test returns to the level list here, because the
    // garage was entered by choosing a level and isInGarageHome is false.
    m.OnClickShowHome();
    EXPECT_FALSE(m.popupGarage->activeSelf());
    EXPECT_TRUE(m.popupListLevel->activeSelf());
    EXPECT_TRUE(m.goScrollTrack->activeSelf());
    EXPECT_TRUE(fakes.ads->shows.empty());  // no interstitial on this way back

    m.OnClickBack();  // list -> chooser
    EXPECT_FALSE(m.goScrollTrack->activeSelf());
    EXPECT_TRUE(m.goScrollMode->activeSelf());
    m.OnClickBack();  // chooser -> home, after the fade
    EXPECT_TRUE(m.popupHome->activeSelf());
    // The home popup shows at once, but goTrack goes inactive only when its fade is over, hence
    // the wait before this check.
    h.Seconds(0.35);
    EXPECT_FALSE(m.goTrack->activeSelf());
}

TEST_F(MainMenuManagerTest, FreeCurrencyOnlyForAnEarnedAd) {
    Profile([](UserData& u) {
        u.cash = 500;
        u.diamond = 10;
    });
    MainMenuManager& m = Open();
    m.OnClickGetCash();
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Hidden(AdFormat::Rewarded);  // closed early: nothing
    h.Seconds(0.5);
    // Reports a newly loaded ad, so that the second request has one to show after the first was
    // used up without a reward.
    fakes.ads->FinishLoad(AdFormat::Rewarded, true);
    EXPECT_EQ(UserData::current->cash, 500);
    m.OnClickGetCash();
    EarnReward();
    // One earned ad adds 2000 cash, 500 + 2000 = 2500, and the diamond ad below adds 40 to the 10
    // already there.
    EXPECT_EQ(UserData::current->cash, 2500);
    EXPECT_EQ(Label(m.textCash), "2.5K");
    m.OnClickGetDiamond();
    EarnReward();
    EXPECT_EQ(UserData::current->diamond, 50);
    EXPECT_EQ(Label(m.textDiamond), "50");
}

TEST_F(MainMenuManagerTest, BalanceTextsAndTheHintThatDropsASecondRequest) {
    MainMenuManager& m = Open();
    for (auto [cash, text] : {std::pair{1500, "1.5K"}, std::pair{999, "999"}}) {
        // Writing the field alone does not redraw the label, so SetCashUI has to follow. Amounts
        // under a thousand are printed in full.
        UserData::current->cash = cash;
        m.SetCashUI();
        EXPECT_EQ(Label(m.textCash), text);
    }
    auto* hint = m.tempText->GetComponent<engine::Text>();
    m.ShowText("first");
    // The second request arrives while the first hint is still up and is dropped, not queued. By
    // 2.1 seconds the hint has faded and isShowingHint is clear, so the next request is shown
    // again at full opacity.
    h.Seconds(1);
    m.ShowText("second");
    EXPECT_EQ(hint->text, "first");
    h.Seconds(1.1);
    EXPECT_FALSE(m.isShowingHint);
    EXPECT_FLOAT_EQ(hint->color.a, 0);
    m.ShowComingSoon();
    EXPECT_EQ(hint->text, "Coming Soon!");
    EXPECT_FLOAT_EQ(hint->color.a, 1);
}

}  // namespace
}  // namespace game::testing
