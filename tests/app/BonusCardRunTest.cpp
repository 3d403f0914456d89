// The rewarded flows of a default desktop run, through the real program and its scripts: with
// no ad network each is paid after the bonus card, counted as a rewarded impression and
// reported with its placement, and no interstitial is ever shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/store/SqliteStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Leaves the menu's cover, then the daily reward that a first launch opens by itself.
const char* kHome = "0 timeout 900\n+0 wait PopupHome\n+170 wait PopupHome\n";
// Backs the car off the start of the course until the lose popup is up.
const char* kCrash =
    "0 timeout 3000\n+0 wait track_01(Clone)\n+0 wait PopupIntro\n+10 press SKIP\n"
    "+200 key DownArrow down\n+0 wait PopupLose\n+0 key DownArrow up\n"
    "+60 wait PopupLose\n";

// One rewarded flow: extra command-line arguments, the script that plays it, the placement its
// analytics must mention, and a check on the profile saved by the run.
struct Flow {
    const char* name;
    const char* placement;
    std::vector<std::string> args;
    std::string script;
    std::function<void(const nlohmann::json& profile)> check;
    bool simulatedNetwork = false;  // --ads: the simulated network's ads, paid impressions
};

// Each flow is a complete headless run in a directory of its own. The script's success is judged
// by the exit code, then the saved profile and the analytics journal are read from disk.
TEST(BonusCardRun, EveryRewardedFlowPaysThroughTheCardAndNoInterstitialShows) {
    // The scripts wait for a log line after pressing the offer: "Bonus card" in the runs without a
    // network, "showing a rewarded ad" in the one with --ads. This proves which path paid the
    // reward, which the cash alone would not show.
    const std::vector<Flow> flows = {
        {"daily double",
         "x2_daily_reward",
         {},
         std::string(kHome) + "+0 press ButtonDailyReward\n+0 wait PopupDailyReward\n"
                              "+40 press ButtonOffer\n+0 log Bonus card\n+0 log Hide popup\n"
                              "+30 quit\n",
         [](const nlohmann::json& p) {
             EXPECT_EQ(p["tempData"]["receiveRewardIndex"], 0);  // day one taken,
             EXPECT_EQ(p["cash"], 2000);                         // doubled
         }},
        {"car unlocked by two rewards",
         "unlock_car",
         {},
         std::string(kHome) + "+0 press ButtonGarage\n+0 wait GarageScreen\n"
                              "+60 key RightArrow down\n+2 key RightArrow up\n"
                              "+60 press ButtonUnlockAds\n+0 log Bonus card\n"
                              "+240 press ButtonUnlockAds\n+240 quit\n",
         [](const nlohmann::json& p) {
             const auto& cars = p["carData"]["carIds"];
             // The script presses the unlock button twice, once before and once after the first
             // card, and the car must be owned by the end.
             EXPECT_NE(std::find(cars.begin(), cars.end(), "car_1"), cars.end()) << cars.dump();
         }},
        {"triple reward",
         "get_x3_win_reward",
         {"--level", "track:1", "--autopilot"},
         "0 timeout 6000\n+0 wait ButtonX3Reward\n+200 press ButtonX3Reward\n+0 log Bonus card\n"
         "+0 gone ButtonX3Reward\n+30 quit\n",
         [](const nlohmann::json&) {}},
        {"skip level",
         "skip_level",
         {"--level", "track:1"},
         std::string(kCrash) + "+0 press SKIP LEVEL\n+0 log Bonus card\n+0 wait track_02(Clone)\n"
                               "+30 quit\n",
         [](const nlohmann::json& p) { EXPECT_GE(p["numTrackUnlocked"].get<int>(), 2); }},
        {"repair",
         "repair_car",
         {"--level", "track:1"},
         std::string(kCrash) + "+0 press REPAIR\n+0 log Bonus card\n+200 quit\n",
         [](const nlohmann::json&) {}},
        {"daily double with --ads",
         "x2_daily_reward",
         {"--ads", "fill=1"},
         std::string(kHome) + "+0 press ButtonDailyReward\n+0 wait PopupDailyReward\n"
                              "+40 press ButtonOffer\n+0 log showing a rewarded ad\n"
                              "+0 log Hide popup\n+30 quit\n",
         [](const nlohmann::json& p) { EXPECT_EQ(p["cash"], 2000); },
         true},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        // The process id keeps test programs running side by side apart. Both daily double flows
        // share a placement and so a path, which works because they run one after the other and
        // the directory is emptied each time.
        fs::path dir = fs::temp_directory_path() /
                       ("velkaro_bonus_" + std::to_string(::getpid()) + "_" + flow.placement);
        // Clears what an earlier run may have left, since a failed ASSERT returns before the
        // removal at the end.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the script is fully
        // written before the program reads it.
        std::ofstream(dir / "run.txt") << flow.script;
        std::vector<std::string> args{"--headless",
                                      "--data-dir",
                                      dir.string(),
                                      "--fixed-dt",
                                      "0.02",
                                      "--script",
                                      (dir / "run.txt").string()};
        args.insert(args.end(), flow.args.begin(), flow.args.end());
        std::string error;
        auto options = ParseOptions(args, error);
        // An ASSERT leaves the whole test, so the flows after this one would not run; the EXPECT
        // checks let the rest go on.
        ASSERT_TRUE(options) << error;
        // All runs share this process, so state is cleared before each one and again after it.
        ForgetProcessState();
        EXPECT_EQ(app::Run(*options, [] { return false; }), 0) << "a step of the script failed";

        // Opened after Run has returned, so the checks see what was really written to disk and not
        // what was in memory.
        auto store = engine::SqliteStore::Open((dir / "prefs.sqlite3").string());
        ASSERT_TRUE(store);
        // With exceptions turned off, missing or broken JSON gives a discarded value, and the
        // is_object check reports it as a failure.
        auto profile = nlohmann::json::parse(store->GetString("user_data"), nullptr, false);
        ASSERT_TRUE(profile.is_object());
        // At least one and not exactly one, since a flow may be paid more than once, as the car
        // unlock is.
        EXPECT_GE(profile["adsData"]["rewardedImpression"].get<int>(), 1);
        // A missing counter would read as null, which does not equal 0, so it fails as well.
        EXPECT_EQ(profile["adsData"]["interstitialImpression"], 0);
        flow.check(profile);

        // If the journal is missing, the text stays empty and the search for the placement fails.
        std::ifstream journal(dir / "analytics.jsonl");
        std::stringstream events;
        events << journal.rdbuf();
        EXPECT_NE(events.str().find(flow.placement), std::string::npos) << events.str();
        // Checks both directions: the paid impression must appear with the simulated network and
        // must be absent without it.
        EXPECT_EQ(events.str().find("paid_ad_impression") != std::string::npos,
                  flow.simulatedNetwork);
        ForgetProcessState();
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace app
