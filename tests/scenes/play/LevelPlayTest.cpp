// Every shipped level, played headless through the play scene in the car a new player owns:
// the autopilot wins it within the level's time budget, a car left alone stays on the start,
// and one backed off the start is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DriveInput.h"
#include "engine/math/Random.h"
#include "engine/vehicle/CarController.h"
#include "game/replay/RunRecorder.h"
#include "game/session/LevelLoader.h"
#include "scenes/play/PlayRun.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

std::string Folder() {
    return engine::Application::ContentFile("levels");
}

std::vector<std::string> LevelFiles() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class LevelPlay : public PlaySessionTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // Loads the file of this case for its mode, index and budget, then starts the play scene on
    // that level with the garage's first car.
    void StartLevel(bool autopilot) {
        LevelLoadResult r = LevelLoader::LoadFile(Folder() + "/" + GetParam() + ".json");
        ASSERT_TRUE(r.ok()) << r.Report();
        level = *r.level;
        engine::Application::autopilot = autopilot;
        Start(level.mode, level.index);
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(Car(), nullptr);
        spawn = Car()->transform().position();
    }

    // Plays until the lose popup or the level-complete screen opens, or `seconds` pass.
    void PlayFor(double seconds) {
        for (double t = 0; t < seconds && !gm->isShowWin && !ui->IsLost(); t += 0.02) {
            h.Frame(0.02);
            if (controlAt < 0 && Car() && Car()->canControl) controlAt = engine::Time::time();
            if (landedAt < 0 && gm->isGameEnd) {
                landedAt = engine::Time::time();
                finishedAt = engine::Time::realtimeSinceStartup() - gm->timeForLastPlay;
            }
        }
    }

    LevelDefinition level;
    engine::Vec3 spawn{0};
    double controlAt = -1, landedAt = -1;
    float finishedAt = 0;
};

TEST_P(LevelPlay, AutopilotWinsWithinTheBudget) {
    StartLevel(true);
    PlayFor(90);
    bool ramp = level.mode == GameMode::FallBreak;
    bool won = gm->isShowWin && !ui->IsLost();
    float at = won ? finishedAt : engine::Time::realtimeSinceStartup() - gm->timeForLastPlay;
    // The line a headless run of the game prints; tools/levels/level_table.py reads it.
    std::string line = scenes::play::PlayRun::ResultLine(ramp, level.index + 1, won, at);
    std::printf("%s\n", line.c_str());
    engine::Vec3 end = Car()->transform().position();
    ASSERT_TRUE(won) << line << ", the car at (" << end.x << ", " << end.y << ", " << end.z << ")";
    ASSERT_GE(controlAt, 0);
    // The budget is for the drive, from the moment the player could take the wheel.
    EXPECT_LE(landedAt - controlAt, level.autopilot.timeBudget) << line;
    // The autopilot's plain line earns silver and comes within a few steps of the author
    // time: this session is not the program's (no menu before it), and on a level of many
    // loose bodies that can move the finish by a step or two. The program's own run is held
    // to the author time exactly by LevelTableRow.
    const RunRecorder* recorder = RunRecorder::Instance.Get();
    ASSERT_TRUE(recorder && recorder->finished());
    float seconds = recorder->run().resultSeconds();
    const char* remake = ": measure it again with python3 tools/levels/medal_times.py";
    EXPECT_NEAR(seconds, level.timeAuthor, 0.1f)
        << "the autopilot took " << seconds << " s; the level says author " << level.timeAuthor
        << remake;
    EXPECT_GT(seconds, level.timeGold) << "the autopilot's line makes gold" << remake;
    EXPECT_LE(seconds, level.timeSilver) << "the autopilot's line misses silver" << remake;
}

TEST_P(LevelPlay, LeftAloneTheCarStaysOnTheStart) {
    StartLevel(false);
    ui->OnSkipIntro();
    PlayFor(6);
    EXPECT_FALSE(ui->IsLost());
    EXPECT_FALSE(gm->isGameEnd);
    EXPECT_LT(glm::length(Car()->transform().position() - spawn), 2.0f);
}

TEST_P(LevelPlay, BackedOffTheStartIsLost) {
    StartLevel(false);
    // The player reverses with the wheel turned: off the open back of the start, into the sea.
    auto& reader = engine::DesktopDriveInput::Reader();
    auto saved = reader;
    reader = [] {
        engine::DriveInput in;
        in.brake = 1;
        in.steer = -0.5f;
        return in;
    };
    ui->OnSkipIntro();
    PlayFor(30);
    reader = saved;
    EXPECT_TRUE(ui->IsLost());
    EXPECT_FALSE(gm->isShowWin);
}

// Notes, on the fixed step, the step at which the car reached the finish and its pose then.
class FinishProbe : public engine::Component {
  public:
    double startedAt = 0, finishedAt = -1;
    engine::Vec3 position{0};
    void Start() override { startedAt = engine::Time::fixedTime(); }
    void FixedUpdate() override {
        GameManager* gm = GameManager::Instance.Get();
        engine::CarController* car = engine::VehicleSystem::Current().playerCar();
        if (finishedAt >= 0 || !gm || !gm->isGameEnd || !car) return;
        finishedAt = engine::Time::fixedTime() - startedAt;
        position = car->transform().position();
    }
};

// The same level, the same car and the same autopilot give the same run whatever the frames
// are: 30, 60 and 144 a second, and an uneven clock. The win holds at each, within a few steps of
// the same moment and in nearly the same place (most levels give the very same step and pose).
TEST_P(LevelPlay, AutopilotRunIsTheSameAtEveryFrameRate) {
    struct Clock {
        const char* name;
        double frame;  // 0: uneven
    };
    const Clock clocks[] = {
        {"1/30", 1.0 / 30}, {"1/60", 1.0 / 60}, {"1/144", 1.0 / 144}, {"uneven", 0}};
    struct Result {
        double at;
        engine::Vec3 position;
    };
    std::vector<Result> results;
    for (const Clock& clock : clocks) {
        SCOPED_TRACE(clock.name);
        engine::Random::InitState(7);  // the turbines' start angles
        StartLevel(true);
        auto* probe = engine::GameObject::Create("FinishProbe")->AddComponent<FinishProbe>();
        std::mt19937 jitter(12345);
        std::uniform_real_distribution<double> uneven(0.004, 0.05);
        double t0 = engine::Time::realtimeSinceStartup();
        while (engine::Time::realtimeSinceStartup() - t0 < 90 && !gm->isShowWin && !ui->IsLost())
            h.Frame(clock.frame > 0 ? clock.frame : uneven(jitter));
        ASSERT_TRUE(gm->isShowWin && !ui->IsLost())
            << "the car at " << Car()->transform().position().x << ", "
            << Car()->transform().position().y << ", " << Car()->transform().position().z;
        ASSERT_GE(probe->finishedAt, 0);
        results.push_back({probe->finishedAt, probe->position});
    }
    for (size_t i = 1; i < results.size(); ++i) {
        SCOPED_TRACE(clocks[i].name);
        EXPECT_NEAR(results[i].at, results[0].at, 0.1);
        EXPECT_LT(glm::length(results[i].position - results[0].position), 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlay, ::testing::ValuesIn(LevelFiles()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game::testing
