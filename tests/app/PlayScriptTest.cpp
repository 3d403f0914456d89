// Scripted runs of a level through the real program, headless: what a player does with the
// keys and the screens' buttons, and what the level must do in return.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs `script` on `level` ("track:1") in a fresh data folder; the exit status (3: a wait of
// the script ran out).
int RunLevelScript(const std::string& level, const std::string& script) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_play_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "run.script") << script; }
    std::string error;
    auto options = ParseOptions({"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.02",
                                 "--level", level, "--script", (dir / "run.script").string()},
                                error);
    EXPECT_TRUE(options) << error;
    ForgetProcessState();
    int status = options ? app::Run(*options, [] { return false; }) : -1;
    ForgetProcessState();
    fs::remove_all(dir);
    return status;
}

// The first fenced block after `marker` in the README.
std::string ReadmeBlock(const std::string& marker) {
    std::ifstream in(std::string(VELKARO_SOURCE_DIR) + "/README.md");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    size_t open = text.find("```", at);
    if (open == std::string::npos) return {};
    open = text.find('\n', open) + 1;
    size_t close = text.find("```", open);
    return close == std::string::npos ? std::string() : text.substr(open, close - open);
}

// The loading cover fades out over the first frames of a level: the intro's SKIP under it
// must take a tap at once.
TEST(PlayScript, SkipIsTakenAsSoonAsTheButtonIsDrawn) {
    EXPECT_EQ(
        RunLevelScript("track:1", "0 timeout 10\n+0 press SKIP\n+3 gone PopupIntro\n+0 quit\n"), 0);
}

TEST(PlayScript, TheReadmeExampleSkipsTheIntroDrivesOffAndRetries) {
    std::string script = ReadmeBlock("Scripts address the play screens");
    ASSERT_NE(script.find("press SKIP"), std::string::npos) << "the README lost its example";
    // Track 3 opens onto a deck without walls: steering off it is a sure fall.
    EXPECT_EQ(RunLevelScript("track:3", script), 0);
}

// A player's back flip off ramp 1's kicker, driven by what the car does rather than by the
// clock, so that how the car comes off the drop does not decide it: throttle to 100 km/h,
// coast down the drop, brake on the flat at its foot back to 100 km/h, let the car run up the
// kicker; brake from the lip (nose up) until the car is over its roof and nose down, let it
// turn on round towards level, then throttle against the spin until it stops. The flip and
// the airtime score, the level-complete screen pays their bonus, and the level is won.
TEST(PlayScript, ABackFlipLandedOnRampOneScoresItsTricksAndTheBonus) {
    const std::string script = R"(0 timeout 2500
+0 press SKIP
+0 wait Gauges
+0 key UpArrow down
+0 car speed > 100
+0 key UpArrow up
+0 car height < 62
+0 key DownArrow down
+0 car speed < 100
+0 key DownArrow up
+0 car climb > 4
+0 car airborne
+0 key DownArrow down
+0 car pitch > 60
+0 car pitch < -60
+0 key DownArrow up
+0 car pitch > -30
+0 key UpArrow down
+0 car spin < 20
+0 key UpArrow up
+0 log Trick: BACK FLIP +500
+0 expect-log Trick: AIR 2.
+0 log Stunt bonus: 7     # the flip's 500 and 2.x s of air
+0 log level ramp 1: won
+0 press ButtonNextLevel
+10 quit
)";
    EXPECT_EQ(RunLevelScript("ramp:1", script), 0);
}

}  // namespace
}  // namespace app
