// The human-like gold runs: recorded arrow keys, pressed and released at tenths of a second as
// a player presses them, played through the real program. Each wins its level at or under the
// level's gold time, which the autopilot's own line does not reach (the level checks hold it
// to silver): gold is a time a good player makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "game/session/LevelLoader.h"
#include "game/session/Medals.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRemake =
    "the levels, their medal times or the physics changed: make the runs again with "
    "python3 tools/levels/gold_runs.py (after python3 tools/levels/medal_times.py)";

fs::path RunsFolder() {
    return fs::path(VELKARO_SOURCE_DIR) / "tests" / "app" / "goldruns";
}

std::vector<std::string> Runs() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(RunsFolder()))
        if (e.path().extension() == ".script") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GoldRun, ThereIsOneForEachOfTheFirstThreeTracks) {
    std::vector<std::string> runs = Runs();
    for (const char* level : {"track_01", "track_02", "track_03"})
        EXPECT_NE(std::find(runs.begin(), runs.end(), level), runs.end()) << level;
}

class GoldRun : public testing::TestWithParam<std::string> {};

TEST_P(GoldRun, WinsTheLevelWithinItsGoldTime) {
    const std::string level = GetParam();
    game::LevelLoadResult def =
        game::LevelLoader::LoadFile(engine::Application::ContentFile("levels/" + level + ".json"));
    ASSERT_TRUE(def.ok()) << def.Report();
    std::string mode = level.substr(0, level.find('_'));
    int number = std::stoi(level.substr(level.find('_') + 1));

    fs::path dir = fs::temp_directory_path() / ("velkaro_gold_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    auto options = ParseOptions({"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.02",
                                 "--level", mode + ":" + std::to_string(number), "--script",
                                 (RunsFolder() / (level + ".script")).string()},
                                error);
    ASSERT_TRUE(options) << error;
    ForgetProcessState();
    int status = app::Run(*options, [] { return false; });
    ForgetProcessState();

    std::ifstream in(dir / "runs" / ("last_" + level + ".json"));
    auto run = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    ASSERT_TRUE(run.is_object()) << "the run left no run file; " << kRemake;
    std::string outcome = run["result"].value("outcome", "");
    double seconds = run["result"].value("seconds", 0.0);
    EXPECT_EQ(status, 0) << "the script did not see the win; " << kRemake;
    ASSERT_EQ(outcome, "won") << "at " << seconds << " s; " << kRemake;
    EXPECT_EQ(game::MedalFor(game::MedalTimes::Of(*def.level), float(seconds)), game::Medal::Gold)
        << "won in " << seconds << " s, gold is " << def.level->timeGold << " s; " << kRemake;
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldRun, testing::ValuesIn(Runs()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace app
