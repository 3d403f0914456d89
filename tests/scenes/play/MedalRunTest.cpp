// A level won in the play scene, as the player sees it: the HUD's timer runs on the run's own
// clock, the level-complete screen's times card shows the time, the best and the medal, the
// records keep them across runs and a new best is celebrated once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/audio/PlayAudio.h"
#include "game/replay/RunRecorder.h"
#include "game/session/LevelRecords.h"
#include "game/session/TrackMedalUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

class MedalRun : public PlaySessionTest {
  protected:
    ~MedalRun() override { engine::Application::autopilot = false; }

    // Plays track 1 with the autopilot to the level-complete screen; the HUD's timer as it
    // read at the landing.
    std::string WinTrackOne() {
        engine::Application::autopilot = true;
        Start(GameMode::Track, 0);
        std::string atLanding;
        auto* hud = engine::FindFirstObjectByType<TrackPlayUIController>(true);
        for (double t = 0; t < 90 && !gm->isShowWin && !ui->IsLost(); t += 0.02) {
            h.Frame(0.02);
            if (gm->isGameEnd && atLanding.empty()) {
                h.Frame(0.02);  // the timer shows the step the result was taken at
                atLanding = hud->textTimer->text;
            }
        }
        h.Seconds(4);  // the card arrives and any celebration starts
        return atLanding;
    }

    TrackMedalUIController* Card() {
        return engine::FindFirstObjectByType<TrackMedalUIController>(true);
    }
    int Fanfares() { return engine::FindFirstObjectByType<PlayAudio>()->fanfares; }
};

TEST_F(MedalRun, TheTimerTheCardAndTheRecordsAgreeAndANewBestIsCelebratedOnce) {
    std::string timer = WinTrackOne();
    ASSERT_TRUE(gm->isShowWin);
    float seconds = RunRecorder::Instance->run().resultSeconds();
    EXPECT_EQ(timer, RunTime(seconds)) << "the HUD stops on the result's time";

    TrackMedalUIController* card = Card();
    ASSERT_TRUE(card && card->gameObject().activeInHierarchy());
    EXPECT_EQ(card->textTime->text, RunTime(seconds));
    EXPECT_EQ(card->textBest->text, RunTime(seconds));
    EXPECT_EQ(card->textMedal->text, "SILVER");  // the autopilot's own line
    EXPECT_EQ(card->textNextCaption->text, "NEXT: AUTHOR");
    EXPECT_EQ(card->textNext->text.rfind("< ", 0), 0u) << "the author's time is to be beaten";
    EXPECT_FALSE(card->goNewBest->activeSelf()) << "a first win is no new best";
    LevelRecord kept = LevelRecords::Get(GameMode::Track, 0);
    EXPECT_EQ(kept.wins, 1);
    EXPECT_FLOAT_EQ(kept.bestTime, seconds);
    EXPECT_EQ(kept.bestMedal(), Medal::Silver);

    // The same run again changes nothing but the count of wins.
    WinTrackOne();
    EXPECT_FALSE(Card()->goNewBest->activeSelf());
    EXPECT_EQ(Fanfares(), 0);
    EXPECT_EQ(LevelRecords::Get(GameMode::Track, 0).wins, 2);

    // Against a slower best kept before, the run is a new best: banner and fanfare.
    std::map<std::string, LevelRecord> all = LevelRecords::Load();
    all["track_01"].bestTime = seconds + 3;
    all["track_01"].medal = "bronze";
    engine::Prefs::SetString(LevelRecords::kKey, LevelRecords::ToText(all));
    WinTrackOne();
    EXPECT_TRUE(Card()->goNewBest->activeSelf());
    EXPECT_EQ(Card()->celebrations(), 1);
    EXPECT_EQ(Fanfares(), 1);
    EXPECT_FLOAT_EQ(LevelRecords::Get(GameMode::Track, 0).bestTime, seconds);
    EXPECT_EQ(LevelRecords::Get(GameMode::Track, 0).bestMedal(), Medal::Silver);
}

}  // namespace
}  // namespace game::testing
