/*
 * Plays out how a level ends: winning, falling out, repairing, retrying and skipping. The unlock
 * rules are checked first on bare user data. The rest start a play session, call the trigger
 * handlers directly in place of driving into them, and step time with the harness to see each
 * stage arrive. Which outcome comes first matters: a fall blocks a later win, while a win already
 * under way still reaches its screen. Ad rewards are played by a fake, whose manager has to be
 * started before the button is pressed.
 */
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/OnTriggerFinish.h"
#include "game/session/OutZoneController.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

// The unlock rules of a win, without a scene.
struct UnlockCase {
    const char* name;
    GameMode mode;
    // Counts from zero, while the unlocked numbers are counts. Index 2 with 3 unlocked is
    // therefore the newest level.
    int index;
    int track, ramp;  // unlocked counts before
    bool rated;
    // Compared with the number of the level won: with 4, winning index 3 opens the ramps, while
    // winning index 2 does not, although the count then reaches 4.
    int fallBreakThreshold;
    int trackAfter, rampAfter;
    bool rate, rampPopup;
};

// The fixture already brings in the gtest base class, so only the parameter interface is added.
class WinUnlockTest : public ServicesTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(WinUnlockTest, UnlocksOnlyTheNewestLevelWithinTheLimits) {
    const UnlockCase& c = GetParam();
    // Has to come before current is dereferenced on the next line.
    UserData::Load(false);
    UserData& u = *UserData::current;
    u.currentModeSelected = c.mode;
    u.currentTrackSelected = c.index;
    u.numTrackUnlocked = c.track;
    u.numTrackFallBreakUnlocked = c.ramp;
    u.rated = c.rated;
    // These are level numbers, so they stand for indexes 2 and 6. Both settings are static and are
    // set for every case, so none depends on the case before it.
    RemoteConfigControl::rateLevels = {3, 7};
    RemoteConfigControl::levelUnlock_fallBreak = c.fallBreakThreshold;
    // No count is negative, so -1 after the call means the callback did not run. The callbacks
    // store the track count at the moment they are called, which reveals their order relative to
    // the unlock.
    int countAtRate = -1, countAtRamp = -1;
    WinUnlockResult r = CarVolumeWin::UnlockAfterWin(
        u, [&] { countAtRate = u.numTrackUnlocked; }, [&] { countAtRamp = u.numTrackUnlocked; });
    // The rating prompt opens before the count moves on, the ramp popup after.
    if (c.rate) {
        EXPECT_EQ(countAtRate, c.track) << c.name;
    }
    if (c.rampPopup) {
        EXPECT_EQ(countAtRamp, c.trackAfter) << c.name;
    }
    // Catches a prompt that opens when it should not, which the conditional checks above pass
    // over.
    EXPECT_EQ(countAtRate >= 0, c.rate) << c.name;
    EXPECT_EQ(countAtRamp >= 0, c.rampPopup) << c.name;
    EXPECT_EQ(u.numTrackUnlocked, c.trackAfter) << c.name;
    EXPECT_EQ(u.numTrackFallBreakUnlocked, c.rampAfter) << c.name;
    // The returned flags must tell the same story as the callbacks.
    EXPECT_EQ(r.showRate, c.rate) << c.name;
    EXPECT_EQ(r.showUnlockRamp, c.rampPopup) << c.name;
}

// The rows for the last levels show the limits: 15 tracks and 5 ramps are not exceeded. The older
// level is unrated and on a rating number, yet gets no prompt, because it unlocks nothing. When
// the ramps open, their count stays 0 and only the popup is raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinUnlockTest,
    ::testing::Values(
        UnlockCase{"newest track level", GameMode::Track, 2, 3, 0, true, 99, 4, 0, false, false},
        UnlockCase{"older track level", GameMode::Track, 2, 4, 0, false, 99, 4, 0, false, false},
        UnlockCase{"last track level", GameMode::Track, 14, 15, 0, false, 0, 15, 0, false, false},
        UnlockCase{"rating level", GameMode::Track, 2, 3, 0, false, 99, 4, 0, true, false},
        UnlockCase{"already rated", GameMode::Track, 6, 7, 1, true, 99, 8, 1, false, false},
        UnlockCase{"ramp opens", GameMode::Track, 3, 4, 0, true, 4, 5, 0, false, true},
        UnlockCase{"ramp not yet", GameMode::Track, 2, 3, 0, true, 4, 4, 0, false, false},
        UnlockCase{"ramp already open", GameMode::Track, 3, 4, 1, true, 4, 5, 1, false, false},
        UnlockCase{"newest ramp level", GameMode::FallBreak, 1, 6, 2, true, 0, 6, 3, false, false},
        UnlockCase{"last ramp level", GameMode::FallBreak, 4, 6, 5, true, 0, 6, 5, false, false}),
    [](const auto& info) {
        // Test names cannot hold spaces, so "newest track level" becomes "newest_track_level".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Brings a track session to the point where the intro is over and the car is in play, then finds
// the two triggers that decide the outcome.
class OutcomeFlowTest : public PlaySessionTest {
  protected:
    void SetUp() override {
        Start(GameMode::Track, 0);
        h.Frame();
        ui->OnSkipIntro();
        h.Seconds(2.1);  // the swoop-in hands the camera over
        // The triggers belong to the scene, so they can be looked up only once it has started. A
        // failed assertion here keeps the test body from running with a null pointer.
        win = engine::FindFirstObjectByType<CarVolumeWin>();
        zone = engine::FindFirstObjectByType<OutZoneController>();
        ASSERT_NE(win, nullptr);
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(PlayerCollider(), nullptr);
    }
    CarVolumeWin* win = nullptr;
    OutZoneController* zone = nullptr;
};

// In scaled time, stage 2 comes about 2 seconds after the entry and stage 3 about 5 seconds after
// it. The steps below stop just before and just after each.
TEST_F(OutcomeFlowTest, WinRunsThreeStagesOnScaledTimeAndFreezesWhilePaused) {
    UserData::current->numTrackUnlocked = 1;
    win->OnTriggerEnter(*PlayerCollider());
    EXPECT_TRUE(gm->isGameEnd);
    EXPECT_FALSE(Car()->canControl);
    const auto* finish = LastEvent("level_status");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(Param(*finish, "result"), "_win");

    // Ten seconds would cover the whole sequence if it ran on real time. At scale zero nothing may
    // move, and the count goes on from where it stood.
    engine::Time::SetTimeScale(0);
    h.Seconds(10);
    EXPECT_TRUE(gm->chaseCamera->enabled());
    engine::Time::SetTimeScale(1);
    h.Seconds(1.9);
    EXPECT_TRUE(gm->chaseCamera->enabled());
    EXPECT_FALSE(gm->fxExplosion->activeSelf());
    h.Seconds(0.2);  // stage 2
    EXPECT_FALSE(gm->chaseCamera->enabled());
    EXPECT_TRUE(gm->fxExplosion->activeSelf());
    EXPECT_TRUE(gm->fxSmoke->activeSelf());
    EXPECT_FLOAT_EQ(Car()->input.handbrake, 1);
    h.Seconds(1.0);
    // About 3.1 seconds in, the camera is between its start and its resting place at z -30, so it
    // glides there and does not jump.
    float z = engine::Camera::main()->transform().localPosition().z;
    EXPECT_GT(z, -30);  // still pulling back
    EXPECT_LT(z, -1);
    // Reaches 4.9 seconds (2.1 + 1.0 + 1.8), still short of stage 3. The next 0.2 crosses it.
    h.Seconds(1.8);
    EXPECT_FALSE(ui->popupWin->activeSelf());
    h.Seconds(0.2);  // stage 3
    EXPECT_TRUE(ui->popupWin->activeSelf());
    EXPECT_TRUE(gm->isShowWin);
    EXPECT_EQ(UserData::current->numTrackUnlocked, 2);
    EXPECT_LT(glm::distance(engine::Camera::main()->transform().localPosition(),
                            engine::Vec3(0, 10, -30)),
              1e-3f);
}

// The second entry comes at 1 second, and 6 more leave room for a sequence restarted there to
// finish. The count alone could hide a repeat, since a level that is no longer the newest unlocks
// nothing, so the recorded analytics property is counted too.
TEST_F(OutcomeFlowTest, SecondEntryBeforeTheScreenUnlocksOnlyOnce) {
    UserData::current->numTrackUnlocked = 1;
    win->OnTriggerEnter(*PlayerCollider());
    h.Seconds(1);
    win->OnTriggerEnter(*PlayerCollider());
    h.Seconds(6);
    EXPECT_EQ(UserData::current->numTrackUnlocked, 2);
    EXPECT_EQ(fakes.analytics->properties.size(), 1u);
}

TEST_F(OutcomeFlowTest, FallingOutLosesAtOnceBlocksTheWinAndOpensThePopupLater) {
    // Both prompts are switched on first, so that finding them off afterwards proves the fall hid
    // them.
    ui->tutRepair->SetActive(true);
    ui->notiRepair->SetActive(true);
    zone->OnTriggerEnter(*PlayerCollider());
    EXPECT_TRUE(ui->IsLost());
    EXPECT_FALSE(ui->IsLoseShown()) << "the end of the fall shows first";
    EXPECT_FALSE(ui->tutRepair->activeSelf());
    EXPECT_FALSE(ui->notiRepair->activeSelf());
    const auto* lose = LastEvent("level_status");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(Param(*lose, "result"), "_lose");

    // The loss came first, so reaching the finish must not start the win.
    win->OnTriggerEnter(*PlayerCollider());
    EXPECT_FALSE(gm->isGameEnd);
    ui->ShowRepairPrompts();  // a wheel lost while the level is lost
    EXPECT_FALSE(ui->tutRepair->activeSelf());
    // A car that never reaches the water: the popup at the latest.
    h.Seconds(UIManager::kLoseScreenLatest - 0.2);
    EXPECT_FALSE(ui->IsLoseShown());
    // Ends 0.1 past the limit, which together with the check before it pins the popup to a 0.3
    // second window.
    h.Seconds(0.3);
    EXPECT_TRUE(ui->IsLoseShown());
}

TEST_F(OutcomeFlowTest, TheLosePopupWaitsForTheSplashWhileTheCameraHoldsOnIt) {
    zone->OnTriggerEnter(*PlayerCollider());
    ASSERT_TRUE(ui->IsLost());
    // Taken after the fall has been reported, so the comparison at the end shows that the splash
    // adds no second event.
    const size_t events = fakes.analytics->events.size();
    h.Seconds(0.5);
    // The car drops into the sea, off the course.
    const engine::Vec3 at = Car()->transform().position();
    // Moves the car straight down from where it is, keeping x and z. With a downward speed of 20
    // it has to sink another 4.5 to pass the depth of -5 checked below, while the camera must stay
    // above -1.
    Car()->rigidbody()->SetPosition(engine::Vec3(at.x, -0.5f, at.z));
    Car()->rigidbody()->SetVelocity(engine::Vec3(0, -20, 0));
    // This wait is measured from the splash, not from the fall half a second earlier.
    h.Seconds(UIManager::kAfterSplash - 0.2);
    EXPECT_FALSE(ui->IsLoseShown()) << "the splash is on show";
    ASSERT_NE(gm->chaseCamera, nullptr);
    EXPECT_LT(Car()->transform().position().y, -5);
    EXPECT_GT(gm->chaseCamera->transform().position().y, -1) << "the view stays on the splash";
    h.Seconds(0.3);
    EXPECT_TRUE(ui->IsLoseShown());
    EXPECT_EQ(fakes.analytics->events.size(), events) << "one fall, one lost level";
}

TEST_F(OutcomeFlowTest, ALostWheelOffersTheRepairAndAnEarnedRewardRepairs) {
    Car()->DetachWheel(0);
    EXPECT_TRUE(ui->tutRepair->activeSelf());
    EXPECT_TRUE(ui->notiRepair->activeSelf());
    EXPECT_EQ(Car()->AttachedWheelCount(), 3);
    StartedAdManager();
    ui->OnClickRepairCar();
    // The fake reports an ad's life in order: shown, reward earned, closed. The half second
    // afterwards leaves time for the repair to be carried out.
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.5);
    EXPECT_EQ(Car()->AttachedWheelCount(), 4);
    EXPECT_FALSE(ui->tutRepair->activeSelf());
    EXPECT_FALSE(ui->notiRepair->activeSelf());
}

TEST_F(OutcomeFlowTest, OutOfZoneIsIgnoredOnceTheWinScreenIsOpen) {
    win->OnTriggerEnter(*PlayerCollider());
    h.Seconds(5.1);
    ASSERT_TRUE(gm->isShowWin);
    // Taken once the win has sent its own events, so any increase would come from the fall.
    size_t events = fakes.analytics->events.size();
    zone->OnTriggerEnter(*PlayerCollider());
    EXPECT_FALSE(ui->IsLost());
    EXPECT_EQ(fakes.analytics->events.size(), events);
}

TEST_F(OutcomeFlowTest, FallingDuringTheFirstStagesStillEndsOnTheWinScreen) {
    win->OnTriggerEnter(*PlayerCollider());
    // Three seconds in lies between stage 2 and stage 3. The fall is recorded as lost, yet at 5.1
    // seconds the win screen opens all the same.
    h.Seconds(3);
    zone->OnTriggerEnter(*PlayerCollider());
    EXPECT_TRUE(ui->IsLost());
    h.Seconds(2.1);
    EXPECT_TRUE(ui->popupWin->activeSelf());
}

TEST_F(OutcomeFlowTest, OtherCollidersAreIgnoredAndTheFinishMakesTheCarHeavyAndGrippy) {
    // Stands for anything that is not the player's car; both handlers must leave the session as it
    // was.
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    auto* rockCollider = rock->AddComponent<engine::BoxCollider>();
    zone->OnTriggerEnter(*rockCollider);
    win->OnTriggerEnter(*rockCollider);
    EXPECT_FALSE(ui->IsLost());
    EXPECT_FALSE(gm->isGameEnd);

    auto* finish = engine::FindFirstObjectByType<OnTriggerFinish>();
    ASSERT_NE(finish, nullptr);
    finish->OnTriggerEnter(*PlayerCollider());
    EXPECT_FLOAT_EQ(Car()->rigidbody()->mass(), 100000);
    for (auto* m : Car()->MeshColliders()) EXPECT_EQ(m->sharedMaterial(), finish->matMaxFriction);
}

TEST_F(OutcomeFlowTest, RetryWithoutAnAllowedAdReloadsAndSendsNoAdEvent) {
    // This handle turns false when its object is destroyed, which makes the reload visible. The
    // fixture's plain gm pointer cannot tell and must not be used after it.
    engine::Ref<GameManager> first(gm);
    ForbidInterstitials();
    ui->OnClickRetry();
    EXPECT_EQ(fakes.analytics->Count("retry_click"), 1);
    h.Frames(3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(GameManager::Instance);
    for (const auto& e : fakes.analytics->events) {
        for (const auto& p : e.parameters) {
            // Gives null for parameters that hold another type, so numbers are passed over and
            // only texts are compared.
            if (auto* s = std::get_if<std::string>(&p.value)) {
                EXPECT_NE(*s, "lose_retry");
            }
        }
    }
}

// The level being played and the unlocked counts before the skip, then the mode, level and counts
// expected after it.
struct SkipCase {
    GameMode mode;
    int index, track, ramp;
    GameMode modeAfter;
    int indexAfter, trackAfter, rampAfter;
};

class SkipLevelTest : public PlaySessionTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipLevelTest, AnEarnedRewardUnlocksAndMovesOn) {
    const SkipCase& c = GetParam();
    // Set before Start, which builds the session from it. Six levels are needed because two cases
    // move on to index 5.
    scenes::play::Content().levels = [](GameMode) { return NamedLevels("L", 6); };
    Start(c.mode, c.index);
    UserData& u = *UserData::current;
    u.numTrackUnlocked = c.track;
    u.numTrackFallBreakUnlocked = c.ramp;
    StartedAdManager();
    ui->OnSkipLevel();
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.5);
    EXPECT_EQ(u.currentModeSelected, c.modeAfter);
    EXPECT_EQ(u.currentTrackSelected, c.indexAfter);
    EXPECT_EQ(u.numTrackUnlocked, c.trackAfter);
    EXPECT_EQ(u.numTrackFallBreakUnlocked, c.rampAfter);
    // The new scene needs a few frames to load, and the check then goes through Instance because
    // the manager from before the skip is gone.
    h.Frames(3);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->levelInstance->name,
              "L" + std::to_string(c.indexAfter) + "(Clone)");
}

// Skipping the newest level unlocks one more (index 4 of 5 gives 6), and skipping an older one
// only moves on. After the last ramp, index 4, play returns to the tracks at index 5 with both
// counts unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipLevelTest,
    ::testing::Values(SkipCase{GameMode::Track, 4, 5, 0, GameMode::Track, 5, 6, 0},
                      SkipCase{GameMode::Track, 1, 5, 0, GameMode::Track, 2, 5, 0},
                      SkipCase{GameMode::FallBreak, 4, 8, 5, GameMode::Track, 5, 8, 5},
                      SkipCase{GameMode::FallBreak, 2, 8, 3, GameMode::FallBreak, 3, 8, 4}));

TEST_F(PlaySessionTest, SkipWithoutAnEarnedRewardChangesNothing) {
    Start(GameMode::Track, 0);
    // Still true after three frames, which shows that no reload took place.
    engine::Ref<GameManager> first(gm);
    ui->OnSkipLevel();  // no ad loaded
    h.Frames(3);
    EXPECT_TRUE(first);
    EXPECT_EQ(UserData::current->currentTrackSelected, 0);
}

}  // namespace
}  // namespace game::testing
