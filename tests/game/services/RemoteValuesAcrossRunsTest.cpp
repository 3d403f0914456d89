/*
 * Plays two sessions of the remote-config, tracker and ad services over one folder on disk, to
 * show that a value fetched in the first is in force from the start of the second. RunOnce builds
 * a new engine on the same database, puts the static state back, loads the cached values, then
 * adds the services and saves after their frames. The test reads the log to tell the value a run
 * began with from the one it fetched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/log/Log.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/TrackerController.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// One run of the services on the local backends and a store on disk, as the menu starts them.
void RunOnce(const fs::path& dir) {
    engine::Harness h;
    h.engine().SetStore(engine::SqliteStore::Open((dir / "prefs.sqlite3").string()));
    // Statics outlive the engine, so they are cleared before LoadCachedData. Otherwise the second
    // run could show 60 just because the first left it in memory.
    RemoteConfigControl::ResetToBuiltInDefaults();  // a new process
    UserData::current.reset();
    UserData::isLoaded = false;
    RemoteConfigControl::LoadCachedData();
    engine::GameObject::Create("TrackerController")->AddComponent<TrackerController>();
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    h.Frames(300, 1.0 / 60);
    h.engine().Shutdown();
    h.engine().store().Save();
}

TEST(RemoteValuesAcrossRuns, FetchedIntervalIsUsedFromTheStartOfTheNextRun) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_remote_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::dataPath = dir.string();
    std::ofstream(dir / "remote-config.json") << R"({"interstitialAds_Interval": 60})";

    engine::LogCapture log;
    RunOnce(dir);
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("interstitialAds_Interval: 60"));
    EXPECT_TRUE(log.Contains("interstitialAds_Interval 30"));  // this run began with the default

    // Without this file the second fetch fails, so a 60 seen in that run has to come from what the
    // first one stored.
    fs::remove(dir / "remote-config.json");
    log.Clear();
    RunOnce(dir);
    EXPECT_TRUE(log.Contains("interstitialAds_Interval 60"));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 60);

    engine::Application::dataPath.clear();
    RemoteConfigControl::ResetToBuiltInDefaults();
    UserData::current.reset();
    UserData::isLoaded = false;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
