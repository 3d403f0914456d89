// Every shipped level, played headless through the play scene in the car a new player owns:
// the autopilot wins it within the level's time budget, a car left alone stays on the start,
// and one backed off the start is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DriveInput.h"
#include "engine/vehicle/CarController.h"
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
        for (double t = 0; t < seconds && !gm->isShowWin && !ui->IsLoseShown(); t += 0.02) {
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
    bool won = gm->isShowWin && !ui->IsLoseShown();
    float at = won ? finishedAt : engine::Time::realtimeSinceStartup() - gm->timeForLastPlay;
    // The line a headless run of the game prints; tools/levels/level_table.py reads it.
    std::string line = scenes::play::PlayRun::ResultLine(ramp, level.index + 1, won, at);
    std::printf("%s\n", line.c_str());
    engine::Vec3 end = Car()->transform().position();
    ASSERT_TRUE(won) << line << ", the car at (" << end.x << ", " << end.y << ", " << end.z << ")";
    ASSERT_GE(controlAt, 0);
    // The budget is for the drive, from the moment the player could take the wheel.
    EXPECT_LE(landedAt - controlAt, level.autopilot.timeBudget) << line;
}

TEST_P(LevelPlay, LeftAloneTheCarStaysOnTheStart) {
    StartLevel(false);
    ui->OnSkipIntro();
    PlayFor(6);
    EXPECT_FALSE(ui->IsLoseShown());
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
    EXPECT_TRUE(ui->IsLoseShown());
    EXPECT_FALSE(gm->isShowWin);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlay, ::testing::ValuesIn(LevelFiles()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game::testing
