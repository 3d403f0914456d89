/*
 * Tests the level and autopilot options twice over: first as text through ParseOptions, which
 * yields either options or an error naming the refused value, then in a full headless run. That
 * run takes its parsed options to app::Run and is judged by its exit status, its printed result
 * line and the files left in its data folder. The loaded profile and the autopilot flag are
 * static, so they are reset around the run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/UserData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(LevelOptionTest, AcceptsModeAndOneBasedNumberWithinTheModesLevels) {
    struct Case {
        const char* value;
        int mode, index;  // mode -1: refused
    };
    // The number counts from 1 and the index from 0, so track:15 gives 14. The last accepted
    // numbers, 15 for track and 5 for ramp, are each paired with the first one refused.
    for (const Case& c : {Case{"track:1", 0, 0}, Case{"track:15", 0, 14}, Case{"ramp:5", 1, 4},
                          Case{"track:0", -1, 0}, Case{"track:16", -1, 0}, Case{"ramp:6", -1, 0},
                          Case{"lap:1", -1, 0}, Case{"track:", -1, 0}, Case{"track:2x", -1, 0},
                          Case{"track", -1, 0}}) {
        std::string error;
        auto o = ParseOptions({"--level", c.value}, error);
        if (c.mode < 0) {
            EXPECT_FALSE(o) << c.value;
            EXPECT_EQ(error, std::string("bad --level value: ") + c.value);
            continue;
        }
        ASSERT_TRUE(o) << c.value << ": " << error;
        EXPECT_EQ(o->levelMode, c.mode) << c.value;
        EXPECT_EQ(o->levelIndex, c.index) << c.value;
    }
}

TEST(LevelOptionTest, AutopilotVariantTakesASpeedFactorAndASideShift) {
    struct Case {
        const char* value;
        bool ok;
        float speed, shift;
    };
    // A nan compares false against any bound, so a plain range check could let it through.
    for (const Case& c :
         {Case{"1.2,-3", true, 1.2f, -3}, Case{"0.8,3.5", true, 0.8f, 3.5f},
          Case{"1,0", true, 1, 0}, Case{"0.2,0", false, 0, 0}, Case{"1,9", false, 0, 0},
          Case{"1", false, 0, 0}, Case{"x,1", false, 0, 0}, Case{"nan,1", false, 0, 0}}) {
        std::string error;
        auto o = ParseOptions({"--autopilot-variant", c.value}, error);
        ASSERT_EQ(bool(o), c.ok) << c.value << ": " << error;
        if (!c.ok) {
            EXPECT_EQ(error, std::string("bad --autopilot-variant value: ") + c.value);
            continue;
        }
        EXPECT_FLOAT_EQ(o->autopilotSpeed, c.speed) << c.value;
        EXPECT_FLOAT_EQ(o->autopilotShift, c.shift) << c.value;
    }
}

// A whole run as from the command line: the menu starts the services, the level opens, the
// autopilot wins it, and the profile and analytics keep the result.
TEST(LevelRunTest, AutopilotWinsTrackOneAndTheRunKeepsTheUnlockAndTheEvents) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_level_" + std::to_string(::getpid()));
    // The folder is cleared but not created, so the run has to make it.
    fs::remove_all(dir);
    std::string error;
    // 3000 frames of 0.02 s cap the run at 60 s of game time.
    auto options = ParseOptions({"--headless", "--data-dir", dir.string(), "--level", "track:1",
                                 "--autopilot", "--frames", "3000", "--fixed-dt", "0.02"},
                                error);
    ASSERT_TRUE(options) << error;
    // Without this, a profile loaded by an earlier test in the process could stand in for the new
    // folder's empty one.
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    ::testing::internal::CaptureStdout();
    int status = app::Run(*options, [] { return false; });
    std::string out = ::testing::internal::GetCapturedStdout();
    engine::Application::autopilot = false;
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("level track 1: won in "), std::string::npos) << out;

    // Reads the profile back from disk, so a win held only in memory would fail.
    auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
    ASSERT_TRUE(store);
    // The comma ends the number, so 20 would not pass for 2.
    EXPECT_NE(store->GetString("user_data").find("\"numTrackUnlocked\":2,"), std::string::npos);
    std::ifstream events(dir / "analytics.jsonl");
    std::stringstream all;
    all << events.rdbuf();
    std::string text = all.str();
    EXPECT_NE(text.find("\"action_name\":\"_start\",\"game_mode\":\"Track\",\"level\":\"1\""),
              std::string::npos);
    EXPECT_NE(text.find("\"result\":\"_win\""), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
