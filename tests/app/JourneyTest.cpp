// A new player's whole first session through the real program, headless, driven by the
// interface script beside this file: the daily reward, the first level won by the autopilot,
// the next level, pause and home, a car bought in the garage; then a second launch that must
// find everything the first one earned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/store/SqliteStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

int Launch(const fs::path& dir, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.02"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    ForgetProcessState();
    return options ? app::Run(*options, [] { return false; }) : -1;
}

nlohmann::json StoredProfile(const fs::path& dir) {
    auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
    if (!store) return {};
    return nlohmann::json::parse(store->GetString("user_data"), nullptr, false);
}

// Plays the journey of `scriptName`, then checks what a second launch finds.
void PlayJourney(const std::string& scriptName) {
    fs::path dir =
        fs::temp_directory_path() / ("velkaro_journey_" + std::to_string(::getpid()) + scriptName);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = std::string(VELKARO_SOURCE_DIR) + "/tests/app/journey/" + scriptName;

    ASSERT_EQ(Launch(dir, {"--autopilot", "--script", script}), 0) << "a step of the script failed";
    nlohmann::json first = StoredProfile(dir);
    ASSERT_TRUE(first.is_object());

    ASSERT_EQ(Launch(dir, {"--frames", "30"}), 0);
    nlohmann::json second = StoredProfile(dir);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["session"], 2);
    EXPECT_GE(second["numTrackUnlocked"].get<int>(), 2);  // level 1 won
    EXPECT_EQ(second["cash"], first["cash"]);
    // Day 1 was claimed today: the date is kept and the reward is not offered again today.
    EXPECT_GT(second["tempData"]["dailyRewardLastDate"].get<int>(), 20000000);
    EXPECT_EQ(second["tempData"]["dailyRewardLastDate"], first["tempData"]["dailyRewardLastDate"]);
    const auto& cars = second["carData"]["carIds"];
    EXPECT_NE(std::find(cars.begin(), cars.end(), "car_2"), cars.end()) << cars.dump();  // bought
    ForgetProcessState();
    fs::remove_all(dir);
}

TEST(Journey, FirstSessionIsPlayedThroughAndTheSecondLaunchFindsItsProgress) {
    PlayJourney("first_session.script");
}

// The same session with the keyboard alone, then with a controller alone.
TEST(Journey, FirstSessionIsPlayedWithTheKeyboardAlone) {
    PlayJourney("first_session_keys.script");
}

TEST(Journey, FirstSessionIsPlayedWithAControllerAlone) {
    PlayJourney("first_session_controller.script");
}

}  // namespace
}  // namespace app
