// The table of levels in content/levels/README.md against the real program: each level's row
// holds what the game measures on it today (throttle-only wins, the autopilot's tolerance and
// its time, the level file's medal times), and the rows keep the rules the levels are made to.
// The runs are the ones tools/levels/measure.py makes, through the same options and scripts.
//
// A level's runs are one test, so the levels run side by side (about 32 runs, a few seconds a
// level). Under the sanitizers (.ci/run sets VELKARO_LEVEL_TABLE=quick there) each level plays
// one throttle-only run and one variant, and only the throttle rule is held to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "game/session/LevelLoader.h"
#include "game/session/Medals.h"
#include "scenes/play/PlayRun.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRemake = "measure the table again with python3 tools/levels/level_table.py";

// As in tools/levels/measure.py: intro skipped 0.3 s apart, and the autopilot's ten variants
// (speed factor, metres to the right).
constexpr int kMoments = 21, kMomentStep = 15;
const std::pair<float, float> kVariants[] = {
    {0.8f, 2.0f},  {0.85f, -2.5f}, {0.9f, 3.5f},  {0.95f, -3.0f}, {1.05f, 2.5f},
    {1.1f, -3.5f}, {1.15f, 3.0f},  {1.2f, -2.0f}, {1.25f, 2.0f},  {1.3f, -2.5f}};

struct Row {
    std::string id;  // track_01
    int throttle = 0, tolerance = 0;
    double autopilot = -1, gold = 0, silver = 0;
};

std::vector<Row> TableRows() {
    std::ifstream in(engine::Application::ContentFile("levels/README.md"));
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    size_t from = all.find("<!-- level table -->"), to = all.find("<!-- end of level table -->");
    std::vector<Row> rows;
    if (from == std::string::npos || to == std::string::npos) return rows;
    std::istringstream lines(all.substr(from, to - from));
    std::regex row(
        R"(^\| (track|ramp) (\d+) \|.*\| (\d+) of 21 \| (\d+) of 10 \| ([\d.]+ s|lost) \| ([\d.]+) s \| ([\d.]+) s \|$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        Row r;
        char id[32];
        std::snprintf(id, sizeof id, "%s_%02d", m[1].str().c_str(), std::stoi(m[2]));
        r.id = id;
        r.throttle = std::stoi(m[3]);
        r.tolerance = std::stoi(m[4]);
        r.autopilot = m[5] == "lost" ? -1 : std::stod(m[5]);
        r.gold = std::stod(m[6]);
        r.silver = std::stod(m[7]);
        rows.push_back(r);
    }
    return rows;
}

bool Quick() {
    const char* q = std::getenv("VELKARO_LEVEL_TABLE");
    return q && std::string(q) == "quick";
}

struct Outcome {
    bool won = false;
    double seconds = 0;  // as the result line gives it, to a tenth
    double steps = -1;   // the run file's time in whole fixed steps, when it has one
};

// One headless run of the level through the program, as measure.py makes it.
Outcome Play(const std::string& level, const std::string& script, std::vector<std::string> extra) {
    std::string mode = level.substr(0, level.find('_'));
    int number = std::stoi(level.substr(level.find('_') + 1));
    fs::path dir =
        fs::temp_directory_path() / ("velkaro_table_" + std::to_string(::getpid()) + "_" + level);
    fs::remove_all(dir);
    fs::create_directories(dir);
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "level %s %d: ", mode.c_str(), number);
    {
        std::ofstream s(dir / "run.script");
        s << "0 timeout 6000\n" << script << "+0 log " << prefix << "\n+0 quit\n";
    }
    // The result line is logged too, so the script ends the run on it.
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (dir / "d").string(),
                                     "--level",
                                     mode + ":" + std::to_string(number),
                                     "--fixed-dt",
                                     "0.02",
                                     "--frames",
                                     "6100",
                                     "--log-level",
                                     "info",
                                     "--script",
                                     (dir / "run.script").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    Outcome out;
    if (options) {
        // The game's own verdict, given once the level-complete screen or the lose popup is
        // open: a car that lands on the target and rolls off it loses.
        scenes::play::PlayRun::ClearLastLine();
        ForgetProcessState();
        app::Run(*options, [] { return false; });
        ForgetProcessState();
        std::smatch m;
        const std::string& line = scenes::play::PlayRun::lastLine();
        if (std::regex_search(line, m, std::regex(R"((won in|lost at) ([\d.]+) s)"))) {
            out.won = m[1] == "won in";
            out.seconds = std::stod(m[2]);
        }
        std::ifstream in(dir / "d" / "runs" / ("last_" + level + ".json"));
        auto run = nlohmann::json::parse(in, nullptr, false);
        if (run.is_object() && run.contains("result"))
            out.steps = run["result"].value("seconds", -1.0);
    }
    fs::remove_all(dir);
    return out;
}

TEST(LevelTable, HasARowForEveryLevelAndKeepsTheRules) {
    std::vector<Row> rows = TableRows();
    ASSERT_EQ(rows.size(), 20u) << "the README's level table is not all there; " << kRemake;
    int stepsBack = 0;
    const Row* last = nullptr;
    for (const Row& r : rows) {
        bool early = r.id == "track_01" || r.id == "track_02";
        EXPECT_TRUE(early || r.throttle == 0)
            << r.id << " is won by the throttle alone " << r.throttle << " times of 21";
        if (r.id.rfind("track", 0) != 0) continue;
        if (last) {
            int rise = r.tolerance - last->tolerance;
            EXPECT_LE(rise, 1) << r.id << " tolerates " << rise << " more variants than "
                               << last->id;
            if (rise > 0) ++stepsBack;
        }
        last = &r;
    }
    EXPECT_LE(stepsBack, 2) << "the tolerance rises from one track to the next too often";
}

class LevelTableRow : public testing::TestWithParam<std::string> {};

TEST_P(LevelTableRow, HoldsWhatTheGameMeasures) {
    const std::string level = GetParam();
    std::vector<Row> rows = TableRows();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == level; });
    ASSERT_NE(it, rows.end()) << level << " has no row; " << kRemake;
    const Row& row = *it;
    const bool quick = Quick();

    int throttle = 0;
    for (int k = 0; k < (quick ? 1 : kMoments); ++k) {
        char script[96];
        std::snprintf(script, sizeof script, "+0 wait SKIP\n+%d press SKIP\n+0 key UpArrow down\n",
                      k * kMomentStep);
        throttle += Play(level, script, {}).won;
    }
    int tolerance = 0;
    for (size_t v = 0; v < (quick ? 1 : std::size(kVariants)); ++v) {
        char variant[32];
        std::snprintf(variant, sizeof variant, "%g,%g", kVariants[v].first, kVariants[v].second);
        tolerance += Play(level, "", {"--autopilot", "--autopilot-variant", variant}).won;
    }
    if (quick) {
        bool early = level == "track_01" || level == "track_02";
        EXPECT_TRUE(early || throttle == 0) << level << " is won by the throttle alone";
        return;
    }
    Outcome autopilot = Play(level, "", {"--autopilot"});
    EXPECT_EQ(throttle, row.throttle) << level << ": throttle-only wins; " << kRemake;
    EXPECT_EQ(tolerance, row.tolerance) << level << ": the variants that win; " << kRemake;
    ASSERT_TRUE(autopilot.won) << level << ": the autopilot lost";
    EXPECT_NEAR(autopilot.seconds, row.autopilot, 0.001)
        << level << ": the autopilot's time; " << kRemake;
    game::LevelLoadResult def =
        game::LevelLoader::LoadFile(engine::Application::ContentFile("levels/" + level + ".json"));
    ASSERT_TRUE(def.ok()) << def.Report();
    EXPECT_NEAR(def.level->timeGold, row.gold, 0.051) << level << ": gold; " << kRemake;
    EXPECT_NEAR(def.level->timeSilver, row.silver, 0.051) << level << ": silver; " << kRemake;
    // The author time is the autopilot's own through the program, so its run earns silver: it
    // equals the author time without beating it and stays short of gold.
    EXPECT_EQ(game::MedalFor(game::MedalTimes::Of(*def.level), float(autopilot.steps)),
              game::Medal::Silver)
        << level << ": the autopilot took " << autopilot.steps << " s, the level says author "
        << def.level->timeAuthor << ": measure it again with python3 tools/levels/medal_times.py";
}

std::vector<std::string> Levels() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(engine::Application::ContentFile("levels")))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTableRow, testing::ValuesIn(Levels()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace app
