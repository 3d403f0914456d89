// Every shipped level, played headless: the autopilot wins it within its time budget, a car
// left alone stays on the start, and one driven off the side is lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/vehicle/CarController.h"
#include "game/session/LevelLoader.h"
#include "scenes/play/LevelRun.h"

namespace scenes::play {
namespace {

using namespace engine;

// The path is built from the content directory fixed at build time, so the tests find the levels
// whatever directory they are run from.
std::string Folder() {
    return std::string(VELKARO_CONTENT_DIR) + "/levels";
}

// Directory order is unspecified, so the names are sorted to keep the test order the same on each
// run. A file "a.json" gives "a", which serves both as the id for Load and as the test's name.
std::vector<std::string> LevelFiles() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

game::LevelDefinition Load(const std::string& id) {
    // A failed load is recorded with its report, and an empty level is handed back so that reading
    // the missing value does not throw.
    game::LevelLoadResult r = game::LevelLoader::LoadFile(Folder() + "/" + id + ".json");
    EXPECT_TRUE(r.ok()) << r.Report();
    return r.level.value_or(game::LevelDefinition{});
}

class LevelPlay : public testing::TestWithParam<std::string> {};

TEST_P(LevelPlay, AutopilotWinsWithinTheBudget) {
    game::LevelDefinition level = Load(GetParam());
    Harness h;
    LevelRunWorld world = BuildLevelRun(level, true, false);
    ASSERT_NE(world.car, nullptr);
    LevelRunResult r = RunLevel(h, world, level.autopilot.timeBudget);
    std::printf("%s\n", r.Line(level).c_str());
    EXPECT_EQ(r.outcome, LevelOutcome::Won) << r.Line(level);
}

TEST_P(LevelPlay, LeftAloneTheCarStaysOnTheStart) {
    game::LevelDefinition level = Load(GetParam());
    Harness h;
    LevelRunWorld world = BuildLevelRun(level, false, false);
    LevelRunResult r = RunLevel(h, world, 4);
    EXPECT_EQ(r.outcome, LevelOutcome::Playing) << r.Line(level);
    // Still playing is not enough, as the car could be rolling away: after the run it must also be
    // within 2 units of the spawn point, height included.
    EXPECT_LT(glm::length(world.car->transform().position() - level.spawn), 2.0f);
}

TEST_P(LevelPlay, BackedOffTheStartIsLost) {
    game::LevelDefinition level = Load(GetParam());
    Harness h;
    LevelRunWorld world = BuildLevelRun(level, false, false);
    // The level's own autopilot object goes before the first frame, leaving the driver set below
    // to steer.
    DestroyImmediate(&world.level->transform().Find("Autopilot")->gameObject());
    // Reverse with the wheel turned: off the open back of the start and into the sea.
    world.car->autopilot = true;
    world.car->autopilotDriver = [](CarController&, DriveInput& in) {
        in.brake = 1;
        in.steer = -0.5f;
        return true;
    };
    LevelRunResult r = RunLevel(h, world, 30);
    EXPECT_EQ(r.outcome, LevelOutcome::Lost) << r.Line(level);
}

// The folder is read when the tests are registered, so a new level file gets all three tests
// without a code change. Its name must suit a test name: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlay, testing::ValuesIn(LevelFiles()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace scenes::play
