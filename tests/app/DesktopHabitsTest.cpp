// Desktop habits of the program: one run per profile, and Ctrl+Q quitting from any screen
// with the profile saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/InstanceLock.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/store/SqliteStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DesktopHabits : public ::testing::Test {
  protected:
    DesktopHabits() {
        dir = fs::temp_directory_path() / ("velkaro_habits_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DesktopHabits() override {
        Forget();
        fs::remove_all(dir);
    }
    static void Forget() {
        game::UserData::current.reset();
        game::UserData::isLoaded = false;
        game::MainMenuManager::playSceneLoaded = false;
        game::MainMenuManager::loadRemoteConfigCachedData = false;
    }
    int Launch(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--data-dir", dir.string(), "--fixed-dt",
                                      "0.02"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = ParseOptions(args, error);
        EXPECT_TRUE(options) << error;
        Forget();
        return options ? app::Run(*options, [] { return false; }) : -1;
    }
    fs::path dir;
};

TEST_F(DesktopHabits, ASecondLaunchOnAHeldProfileAsksTheFirstToShowItselfAndWritesNothing) {
    InstanceLock running;  // stands for a game that is already running on the folder
    std::string error;
    ASSERT_TRUE(running.Acquire(dir.string(), error)) << error;
    EXPECT_FALSE(running.TakeFocusRequest());

    EXPECT_NE(Launch({"--frames", "30"}), 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3"));
    EXPECT_TRUE(running.TakeFocusRequest());   // the running game is asked to come forward
    EXPECT_FALSE(running.TakeFocusRequest());  // once

    running.Release();
    EXPECT_EQ(Launch({"--frames", "30"}), 0);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
    // Each run lets go of the folder when it ends.
    EXPECT_TRUE(running.Acquire(dir.string(), error)) << error;
}

TEST_F(DesktopHabits, CtrlQQuitsFromAnyScreenAndSavesTheProfile) {
    std::ofstream(dir / "run.txt") << "0 timeout 900\n+0 wait PopupHome\n+170 press ButtonGarage\n"
                                      "+0 wait GarageScreen\n+30 key LeftControl down\n"
                                      "+0 key Q down\n+1 key Q up\n+0 key LeftControl up\n"
                                      "+600 log this line never comes\n";
    EXPECT_EQ(Launch({"--script", (dir / "run.txt").string()}), 0);  // quit before the wait
    auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
    ASSERT_TRUE(store);
    EXPECT_NE(store->GetString("user_data").find("\"session\":1"), std::string::npos);
}

}  // namespace
}  // namespace app
