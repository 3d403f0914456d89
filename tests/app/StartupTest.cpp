/*
 * Launches the whole program in-process through ParseOptions and Run, then checks what it leaves
 * behind: the exit status, the profile in prefs.sqlite3, the files in the data folder and the
 * errors logged. The fixture empties the data folder around each test and clears the static
 * profile, so that a launch has to load it from the store. The callback given to Run can end the
 * game by returning true; otherwise the --frames count ends it. The last test checks option
 * parsing alone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/UserData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so it is emptied at both ends.
        dir = fs::temp_directory_path() / ("velkaro_startup_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Forget();
    }
    void TearDown() override {
        fs::remove_all(dir);
        Forget();
    }
    // The profile is held in statics that outlive Run. Left in place, a second launch would find
    // the first one's profile in memory and prove nothing about the store.
    static void Forget() {
        game::UserData::current.reset();
        game::UserData::isLoaded = false;
    }
    // Runs five short headless frames on the fixture's folder and returns the exit status. Extra
    // arguments go after the standard ones.
    int Launch(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", dir.string(), "--frames",
                                      "5",          "--fixed-dt", "0.02"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = ParseOptions(args, error);
        EXPECT_TRUE(options) << error;
        Forget();  // every launch is a new process as far as the profile is concerned
        return app::Run(*options, [] { return false; });
    }
    // Reads the saved profile through a connection of its own, after Run has returned. A store
    // that cannot be opened gives an empty string, so the callers' searches fail instead of
    // dereferencing null.
    std::string StoredProfile() {
        auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
        return store ? store->GetString("user_data") : "";
    }
    fs::path dir;
};

TEST_F(StartupTest, EachLaunchSavesTheProfileAndCountsASession) {
    ASSERT_EQ(Launch(), 0);
    std::string first = StoredProfile();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind("{\"name\":\"Me\"", 0), 0u) << first;
    // The trailing comma matters: without it, session 10 would pass for session 1.
    EXPECT_NE(first.find("\"session\":1,"), std::string::npos);
    EXPECT_NE(first.find("\"dayActive\":1,"), std::string::npos);
    ASSERT_EQ(Launch(), 0);
    EXPECT_NE(StoredProfile().find("\"session\":2,"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "velkaro.log"));
}

TEST_F(StartupTest, UnusableDataFolderRunsOnMemoryWithOneError) {
    fs::create_directories(dir);
    // A plain file stands where a parent folder is needed, so "sub" cannot be created whatever the
    // user's permissions. The inner braces close the stream, which puts the byte on disk before
    // the run.
    fs::path blocker = dir / "file";
    { std::ofstream(blocker) << "x"; }
    engine::LogCapture log;
    std::vector<std::string> args{"--headless", "--data-dir", (blocker / "sub").string(),
                                  "--frames", "3"};
    std::string error;
    auto options = ParseOptions(args, error);
    ASSERT_TRUE(options);
    // The run still counts as a success: losing the store costs one logged error, not the exit
    // status.
    EXPECT_EQ(app::Run(*options, [] { return false; }), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(blocker / "sub"));
}

TEST_F(StartupTest, UnreadableDatabaseIsLeftAloneAndNothingIsWritten) {
    fs::create_directories(dir);
    const std::string junk = "this is not a database, but it may be the player's only copy";
    { std::ofstream(dir / "prefs.sqlite3") << junk; }
    engine::LogCapture log;
    ASSERT_EQ(Launch(), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    std::ifstream in(dir / "prefs.sqlite3");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk);
    // The junk file is the only entry left: no log file, journal or renamed copy was added beside
    // it. A normal launch would have left velkaro.log there too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(StartupTest, FailuresAtTheEndOfARunGiveANonZeroStatus) {
    // A folder given as the script is an error, not an empty script.
    fs::create_directories(dir / "folder");
    EXPECT_EQ(Launch({"--script", (dir / "folder").string()}), 2);

    // The store cannot be written at quit: another connection holds it locked.
    ASSERT_EQ(Launch(), 0);
    // Opened inside the callback and released after Run returns, so the lock spans the final save
    // but not the startup, which needs the database.
    sqlite3* other = nullptr;
    int frames = 0;
    std::vector<std::string> args{"--headless", "--data-dir", dir.string(), "--frames", "5"};
    std::string error;
    auto options = ParseOptions(args, error);
    ASSERT_TRUE(options);
    Forget();
    engine::LogCapture log;
    int status = app::Run(*options, [&] {
        // The callback runs before its frame is counted: ending on the third call gives the "after
        // 2 frames" in the log below.
        if (++frames == 3) {  // the lock is taken as the run ends, so only its last saves wait
            sqlite3_open((dir / "prefs.sqlite3").c_str(), &other);
            sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            game::UserData::current->cash = 77;  // something the final save must write
            engine::Prefs::SetInt("marker", 1);
            return true;
        }
        return false;
    });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A failed save gives 1, whereas the bad script above gave 2.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log.Contains("Velkaro quit after 2 frames."));
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(StartupTest, AnUnwritableScreenshotGivesANonZeroStatus) {
    // The final 0 leaves a driver already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No --headless here, since a screenshot needs a window. The folders above shot.png do not
    // exist, so writing it fails.
    std::vector<std::string> args{
        "--data-dir", dir.string(), "--frames",     "2",
        "--size",     "64x64",      "--screenshot", (dir / "no" / "such" / "shot.png").string()};
    std::string error;
    auto options = ParseOptions(args, error);
    ASSERT_TRUE(options);
    Forget();
    engine::LogCapture log;
    int status = app::Run(*options, [] { return false; });
    // The quit line shows that the frames really ran. Without it there was no window, and the
    // status would say nothing about the screenshot.
    if (!log.Contains("Velkaro quit after 2 frames."))
        GTEST_SKIP() << "no window through the offscreen driver";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// --quality: a new player's machine starts on the level asked for, not the renderer's own (a
// software renderer starts low), as the high-level screenshots need.
TEST_F(StartupTest, TheQualityOptionSetsTheLevelANewPlayerStartsOnInAWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto options = ParseOptions(
        {"--data-dir", dir.string(), "--frames", "3", "--size", "64x64", "--quality", "high"},
        error);
    ASSERT_TRUE(options) << error;
    Forget();
    engine::LogCapture log;
    EXPECT_EQ(app::Run(*options, [] { return false; }), 0);
    // Read before the next two lines change it. The settings are static, so they are put back
    // ahead of the skip, which returns from the test and would leave later tests on the high
    // level.
    int level = engine::QualitySettings::GetQualityLevel();
    engine::QualitySettings::startLevel = -1;
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::RecommendedLevel());
    if (!log.Contains("Velkaro quit after 3 frames."))
        GTEST_SKIP() << "no window through the offscreen driver";
    EXPECT_EQ(level, 2);
}

// Covers an unknown option, a missing value, and values that are malformed or out of range. In
// 8193x600 the height is ordinary, so the width alone must be enough to refuse it.
TEST(Options, BadInputIsRejected) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},       {"--frames"},           {"--frames", "-1"},
        {"--frames", "ten"},    {"--fixed-dt", "0"},    {"--log-level", "loud"},
        {"--size", "800"},      {"--size", "10x10"},    {"--size", "16384x16384"},
        {"--size", "8193x600"}, {"--quality", "ultra"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Guards against a parser that passes the cases above by refusing everything.
    auto ok = ParseOptions({"--size", "1600x900", "--frames", "10", "--fixed-dt", "0.016"}, error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width, 1600);
    EXPECT_EQ(ok->frames, 10);
}

}  // namespace
}  // namespace app
