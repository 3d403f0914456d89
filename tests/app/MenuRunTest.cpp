// Launches of the whole program, headless, played through the menu by a script: the daily
// reward, the home balance, the level list, the garage and Play; and the way back by key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/store/SqliteStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A fresh data folder for one run; removed with the fixture.
class MenuRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velkaro_menurun_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Forget();
        fs::remove_all(dir_);
    }
    static void Forget() {
        game::UserData::current.reset();
        game::UserData::isLoaded = false;
        game::MainMenuManager::playSceneLoaded = false;
        game::MainMenuManager::loadRemoteConfigCachedData = false;
    }
    // Runs the script; the exit status (0 when every wait was met).
    int Run(const std::string& script) {
        std::ofstream(dir_ / "run.txt") << script;
        Forget();
        std::string error;
        auto options = ParseOptions({"--headless", "--data-dir", dir_.string(), "--fixed-dt",
                                     "0.016", "--script", (dir_ / "run.txt").string()},
                                    error);
        EXPECT_TRUE(options) << error;
        return options ? app::Run(*options, [] { return false; }) : -1;
    }
    std::string StoredProfile() {
        auto store = engine::SqliteStore::Open((dir_ / "prefs.sqlite3").string());
        return store ? store->GetString("user_data") : std::string();
    }
    fs::path dir_;
};

TEST_F(MenuRun, FirstLaunchClaimsDayOneAndStartsTheFirstLevel) {
    EXPECT_EQ(Run("0 timeout 600\n"
                  "+0 wait PopupHome\n"
                  "+170 press ButtonDailyReward\n"  // once the cover is up
                  "+0 wait PopupDailyReward\n"
                  "+40 press ButtonClaim\n"
                  "+0 log Hide popup\n"
                  "+40 press ButtonPlay\n"
                  "+0 wait ScrollMode\n"
                  "+60 press FrameTrack\n"
                  "+0 wait ScrollTrack\n"
                  "+60 press TrackUI(Clone)\n"
                  "+60 press ButtonPlay\n"  // the garage's
                  "+60 quit\n"),
              0);  // every wait was met
    std::string saved = StoredProfile();
    for (const char* field :
         {"\"cash\":1000,", "\"currentTrackSelected\":0,", "\"currentModeSelected\":0,",
          "\"currentCarSelected\":0,", "\"receiveRewardIndex\":0,"})
        EXPECT_NE(saved.find(field), std::string::npos) << field << " in " << saved;
}

// Escape on the customisation hub closes the hub only: the garage it uncovers stays, and the
// next press leaves the garage for the home screen.
TEST_F(MenuRun, EachEscapeGoesBackOneScreen) {
    EXPECT_EQ(Run("0 timeout 900\n"
                  "+0 wait PopupHome\n"
                  "+170 press ButtonGarage\n"
                  "+0 wait GarageScreen\n"
                  "+40 press ButtonCustomize\n"
                  "+0 wait CustomizeHub\n"
                  "+60 key Escape down\n"
                  "+1 key Escape up\n"
                  "+0 gone CustomizeHub\n"
                  "+30 timeout 5\n"
                  "+0 wait GarageScreen\n"
                  "+0 timeout 300\n"
                  "+0 key Escape down\n"
                  "+1 key Escape up\n"
                  "+0 wait PopupHome\n"
                  "+10 quit\n"),
              0);
}

}  // namespace
}  // namespace app
