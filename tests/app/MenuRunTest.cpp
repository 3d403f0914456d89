// A first launch of the whole program, headless, played through the menu by a script: the
// daily reward, the home balance, the level list, the garage and Play.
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

TEST(MenuRun, FirstLaunchClaimsDayOneAndStartsTheFirstLevel) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_menurun_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream(dir / "run.txt") << "0 timeout 600\n"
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
                                          "+60 quit\n";
    }
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    game::MainMenuManager::playSceneLoaded = false;
    game::MainMenuManager::loadRemoteConfigCachedData = false;
    std::string error;
    auto options = ParseOptions({"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.016",
                                 "--script", (dir / "run.txt").string()},
                                error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(app::Run(*options, [] { return false; }), 0);  // every wait was met

    auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
    ASSERT_TRUE(store);
    std::string saved = store->GetString("user_data");
    for (const char* field :
         {"\"cash\":1000,", "\"currentTrackSelected\":0,", "\"currentModeSelected\":0,",
          "\"currentCarSelected\":0,", "\"receiveRewardIndex\":0,"})
        EXPECT_NE(saved.find(field), std::string::npos) << field << " in " << saved;
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
