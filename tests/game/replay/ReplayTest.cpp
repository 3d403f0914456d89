// A run recorded in the play scene plays again exactly: the same result at the same step and
// the same path, whatever the frame rate of the recording or of the playback.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/input/DriveInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/replay/Replay.h"
#include "game/replay/RunFiles.h"
#include "game/replay/RunRecorder.h"
#include "scenes/play/GhostRun.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

struct ReplayCase {
    GameMode mode;
    int index;
    bool autopilot;  // else the human-like keys below
    double recordDt, playDt;
};

// Keys as a player presses them, on and off at 0.1 s resolution: full throttle with a lift
// now and then and short steering taps.
engine::DriveInput HumanKeys(double t) {
    engine::DriveInput in;
    int tenth = int(t * 10);
    in.throttle = (tenth % 37 == 5 || tenth % 37 == 6) ? 0.0f : 1.0f;
    if (tenth % 23 == 11) in.steer = 1;
    if (tenth % 29 == 17) in.steer = -1;
    return in;
}

class ReplayTest : public PlaySessionTest, public ::testing::WithParamInterface<ReplayCase> {
  protected:
    ~ReplayTest() override {
        Replay::Stop();
        engine::DesktopDriveInput::Reader() = nullptr;
    }
    // Plays the level at frames of `dt` until the run has its result (and a little more).
    RunRecord Run(const ReplayCase& c, double dt) {
        Start(c.mode, c.index);
        double t = 0;
        for (int i = 0; i < int(90 / dt); ++i) {
            RunRecorder* r = RunRecorder::Instance.Get();
            if (r && r->finished()) break;
            h.Frame(dt);
            t += dt;
        }
        RunRecorder* r = RunRecorder::Instance.Get();
        EXPECT_NE(r, nullptr);
        return r ? r->run() : RunRecord{};
    }
};

TEST_P(ReplayTest, PlaysBackTheSameRun) {
    const ReplayCase& c = GetParam();
    engine::Application::autopilot = c.autopilot;
    double clock = 0;
    if (!c.autopilot) engine::DesktopDriveInput::Reader() = [&clock] { return HumanKeys(clock); };
    // The keys follow the game's own clock, as a player's hands would.
    RunRecord recorded;
    {
        Start(c.mode, c.index);
        for (int i = 0; i < int(90 / c.recordDt); ++i) {
            RunRecorder* r = RunRecorder::Instance.Get();
            if (r && r->finished()) break;
            h.Frame(c.recordDt);
            clock = engine::Time::time();
        }
        ASSERT_NE(RunRecorder::Instance.Get(), nullptr);
        recorded = RunRecorder::Instance->run();
    }
    ASSERT_NE(recorded.outcome, RunOutcome::Unfinished);
    ASSERT_GE(recorded.controlStep, 0);
    engine::DesktopDriveInput::Reader() = nullptr;

    // Through the file format, as a run kept on disk would be.
    std::string error;
    auto reread = RunRecord::FromText(recorded.ToText(), "run.json", error);
    ASSERT_TRUE(reread) << error;
    Replay::Start(*reread);
    RunRecord played = Run(c, c.playDt);
    EXPECT_EQ(played.outcome, recorded.outcome);
    EXPECT_EQ(played.resultStep, recorded.resultStep);
    EXPECT_EQ(std::lround(played.resultSeconds() * 1000),
              std::lround(recorded.resultSeconds() * 1000));
    ASSERT_EQ(played.poses.size(), recorded.poses.size());
    for (size_t i = 0; i < played.poses.size(); ++i) {
        ASSERT_EQ(played.poses[i].step, recorded.poses[i].step);
        float apart = glm::length(played.poses[i].position - recorded.poses[i].position);
        ASSERT_LT(apart, 1e-4f) << "at step " << played.poses[i].step;
    }
    EXPECT_EQ(played.inputs, recorded.inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayTest,
    ::testing::Values(ReplayCase{GameMode::Track, 0, true, 1 / 30.0, 1 / 60.0},
                      ReplayCase{GameMode::Track, 2, true, 1 / 144.0, 1 / 30.0},
                      ReplayCase{GameMode::FallBreak, 1, true, 1 / 60.0, 1 / 144.0},
                      ReplayCase{GameMode::Track, 0, false, 1 / 60.0, 1 / 30.0},
                      ReplayCase{GameMode::Track, 0, false, 1 / 144.0, 1 / 60.0}),
    [](const auto& info) {
        const ReplayCase& c = info.param;
        return std::string(c.mode == GameMode::Track ? "track" : "ramp") +
               std::to_string(c.index + 1) + (c.autopilot ? "_autopilot" : "_keys") + "_" +
               std::to_string(int(std::lround(1 / c.recordDt))) + "to" +
               std::to_string(int(std::lround(1 / c.playDt)));
    });

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class GhostTest : public PlaySessionTest {
  protected:
    GhostTest() {
        saved_ = engine::Application::dataPath;
        dir_ = std::filesystem::temp_directory_path() /
               ("velkaro_ghost_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        engine::Application::dataPath = dir_.string();
    }
    ~GhostTest() override {
        engine::Application::dataPath = saved_;
        std::filesystem::remove_all(dir_);
    }
    void PlayToTheEnd(double dt) {
        for (int i = 0; i < int(90 / dt); ++i) {
            RunRecorder* r = RunRecorder::Instance.Get();
            if (r && r->finished()) break;
            h.Frame(dt);
        }
    }
    std::string saved_;
    std::filesystem::path dir_;
};

TEST_F(GhostTest, TheBestRunDrivesBesideTheNextAttemptWithItsSplits) {
    engine::Application::autopilot = true;
    Start(GameMode::Track, 0);
    h.Frame(1 / 60.0);
    auto* none = engine::FindFirstObjectByType<scenes::play::GhostRun>(true);
    EXPECT_TRUE(!none || !none->best);  // nothing kept yet
    PlayToTheEnd(1 / 60.0);
    ASSERT_EQ(RunRecorder::Instance->run().outcome, RunOutcome::Won);
    EXPECT_EQ(RunRecorder::Instance->run().splits.size(), size_t(RunRecorder::kStretches - 1));

    // The next attempt: the ghost follows the kept run, and touches nothing.
    Start(GameMode::Track, 0);
    h.Frame(1 / 60.0);
    auto* ghost = engine::FindFirstObjectByType<scenes::play::GhostRun>(true);
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->best);
    EXPECT_TRUE(ghost->gameObject().GetComponentsInChildren<engine::Collider>(true).empty());
    std::vector<std::string> splits;
    float farthest = 0;
    for (int i = 0; i < 60 * 90; ++i) {
        RunRecorder* r = RunRecorder::Instance.Get();
        if (r && r->finished()) break;
        h.Frame(1 / 60.0);
        if (ghost->split && ghost->split->gameObject().activeSelf() &&
            (splits.empty() || splits.back() != ghost->split->text))
            splits.push_back(ghost->split->text);
        // The same autopilot run: the ghost sits on the car.
        if (r && r->run().controlStep >= 0 && ghost->car && ghost->car->activeSelf())
            farthest = std::max(farthest, glm::length(ghost->car->transform().position() -
                                                      Car()->body().position()));
    }
    EXPECT_LT(farthest, 2.5f);
    ASSERT_FALSE(splits.empty());
    EXPECT_EQ(splits.front(), "0.00");
    EXPECT_EQ(scenes::play::GhostRun::SplitText(-0.42f), "\u22120.42");
    EXPECT_EQ(scenes::play::GhostRun::SplitText(0.31f), "+0.31");

    // Turned off: no ghost.
    Replay::SetGhostsEnabled(false);
    Start(GameMode::Track, 0);
    EXPECT_EQ(engine::FindFirstObjectByType<scenes::play::GhostRun>(true), nullptr);
    Replay::SetGhostsEnabled(true);
}

}  // namespace
}  // namespace game::testing
