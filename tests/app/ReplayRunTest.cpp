// From the command line: an autopilot run writes its run file, `--replay` of that file prints
// the same result line headless, and a run whose level file has changed is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "game/profile/UserData.h"
#include "scenes/play/PlayRun.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
};

Outcome RunGame(const std::vector<std::string>& args) {
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return {-1, ""};
    ForgetProcessState();
    scenes::play::PlayRun::ClearLastLine();
    ::testing::internal::CaptureStdout();
    int status = app::Run(*options, [] { return false; });
    std::string out = ::testing::internal::GetCapturedStdout();
    ForgetProcessState();
    return {status, out};
}

TEST(ReplayRunTest, AReplayPrintsTheRunsOwnResultAndAChangedLevelIsRefused) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_replay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Outcome live = RunGame({"--headless", "--data-dir", dir.string(), "--level", "track:2",
                            "--autopilot", "--frames", "4000", "--fixed-dt", "0.016"});
    ASSERT_EQ(live.status, 0);
    size_t at = live.out.find("level track 2: ");
    ASSERT_NE(at, std::string::npos) << live.out;
    std::string line = live.out.substr(at, live.out.find('\n', at) - at);
    fs::path run = dir / "runs" / "last_track_02.json";
    ASSERT_TRUE(fs::exists(run));

    // At another frame rate, on the same machine: the same line.
    Outcome again = RunGame({"--headless", "--data-dir", dir.string(), "--replay", run.string(),
                             "--fixed-dt", "0.033"});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find(line), std::string::npos) << again.out;

    // The level has been edited since: refused, never played wrong.
    std::stringstream text;
    text << std::ifstream(run).rdbuf();
    std::string edited = text.str();
    size_t hash = edited.find("\"hash\":\"");
    ASSERT_NE(hash, std::string::npos);
    edited.replace(hash + 8, 16, "0123456789abcdef");
    fs::path old = dir / "old.json";
    std::ofstream(old) << edited;
    Outcome refused = RunGame({"--headless", "--data-dir", dir.string(), "--replay", old.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out.find("level track 2"), std::string::npos);
    std::stringstream log;
    log << std::ifstream(dir / "velkaro.log").rdbuf();
    EXPECT_NE(log.str().find("This run cannot be played: The level track 2 has changed"),
              std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
