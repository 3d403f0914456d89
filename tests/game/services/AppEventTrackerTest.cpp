/*
 * Checks which analytics events and user properties reach the fake analytics backend for each
 * AppEventTracker call, and when sending is allowed at all. The first two tests build a
 * TrackerController and answer its dependency check themselves, because they look at the state on
 * both sides of that answer. The other tests call ReadyTracker() first and then read what was
 * recorded. Expected parameters also depend on shared state: the current user data, the garage
 * flag of LoadingManager and the reachability override.
 */
#include <gtest/gtest.h>

#include "game/menu/LoadingManager.h"
#include "game/services/AppEventTracker.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::AnalyticsParameter;
using Params = std::vector<AnalyticsParameter>;

// The constructor sets the selected track to 2 and levelTrack to 4, so an expected "level" shows
// which of the two was read: an entry click reports 2, a car unlock reports 4.
class AppEventTrackerTest : public ServicesTest {
  protected:
    AppEventTrackerTest() {
        UserData::Load(false);
        UserData::current->currentTrackSelected = 2;
        UserData::current->currentModeSelected = GameMode::FallBreak;
        UserData::current->levelTrack = 4;
    }
    // Calls back() on the recorded events, so at least one event must exist before this is used;
    // on an empty list the behaviour is undefined.
    const engine::testing::FakeAnalytics::Event& Last() { return fakes.analytics->events.back(); }
};

TEST_F(AppEventTrackerTest, NothingButPurchasesIsSentBeforeTheLayerIsReady) {
    auto* tracker =
        engine::GameObject::Create("TrackerController")->AddComponent<TrackerController>();
    // One frame is enough for the new component to request its dependency check. The check must be
    // pending here, since FinishCheck() below answers it.
    h.Frame();
    ASSERT_TRUE(fakes.analytics->pendingCheck);
    AppEventTracker::PushEvent_DayActive(1);
    AppEventTracker::PushEvent_Level(GameMode::Track, 1, 0, true, false);
    AppEventTracker::PushEventProperty_Level(1, GameMode::Track);
    // These two calls get through without waiting for the check. The three calls before them leave
    // nothing behind, so the list of names holds just these two, in call order.
    AppEventTracker::PushEvent_Iap("com.velkaro.cash_small");
    AppEventTracker::PushEventRemove_Ads();
    EXPECT_EQ(fakes.analytics->Names(),
              (std::vector<std::string>{"com.velkaro.cash_small", "remove_ads"}));
    EXPECT_TRUE(fakes.analytics->properties.empty());

    int ready = 0;
    // Set before the check is answered, because the answer itself runs the callback; the count
    // must already be 1 without another frame.
    TrackerController::onReady = [&] { ++ready; };
    fakes.analytics->FinishCheck(engine::DependencyStatus::Available);
    EXPECT_TRUE(tracker->IsReady());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(fakes.config->fetchStarts, 1);  // remote configuration starts now
    EXPECT_FALSE(fakes.analytics->userId.empty());
    // The same call was dropped above; now it is recorded, with the day number built into the
    // event name.
    AppEventTracker::PushEvent_DayActive(1);
    EXPECT_EQ(Last().name, "day_active_1");
}

TEST_F(AppEventTrackerTest, UnavailableDependenciesKeepTheLayerOffForTheRun) {
    engine::GameObject::Create("TrackerController")->AddComponent<TrackerController>();
    h.Frame();
    // A negative answer is logged as one error and leaves the tracker not ready, so no
    // configuration fetch starts and the ad event below is dropped.
    fakes.analytics->FinishCheck(engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_FALSE(Tracker::IsReady());
    EXPECT_EQ(fakes.config->fetchStarts, 0);
    AppEventTracker::PushEvent_Force_Ads("back_home", true);
    EXPECT_TRUE(fakes.analytics->events.empty());
}

TEST_F(AppEventTrackerTest, OperationsMapToEventsAndParameters) {
    ReadyTracker();
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string name;
        Params parameters;
    };
    // The level calls take mode, level, duration, a start flag and a win flag. With the start flag
    // set no "result" is sent, even if the win flag is true, as in the first row. Durations become
    // short text, so 0.1f must read "0.1". An empty placement or a button value outside the list,
    // such as 40, drops that parameter but still sends the event. Currency 0 names cash and 5
    // falls through to ads.
    const Case cases[] = {
        {"level start",
         [] { AppEventTracker::PushEvent_Level(GameMode::Track, 3, 0, true, true); },
         "level_status",
         {{"action_name", "_start"}, {"game_mode", "Track"}, {"level", "3"}, {"duration", "0"}}},
        {"level lost",
         [] { AppEventTracker::PushEvent_Level(GameMode::FallBreak, 2, 12.5f, false, false); },
         "level_status",
         {{"action_name", "_finish"},
          {"game_mode", "FallBreak"},
          {"level", "2"},
          {"duration", "12.5"},
          {"result", "_lose"}}},
        {"level won",
         [] { AppEventTracker::PushEvent_Level(GameMode::Track, 1, 0.1f, false, true); },
         "level_status",
         {{"action_name", "_finish"},
          {"game_mode", "Track"},
          {"level", "1"},
          {"duration", "0.1"},
          {"result", "_win"}}},
        {"forced ad failed",
         [] { AppEventTracker::PushEvent_Force_Ads("back_home", false); },
         "ad_status",
         {{"action_name", "_force_ads"},
          {"status_Ad_position", "back_home"},
          {"status_result", "_fail"},
          {"status_internet", "_yes"}}},
        {"reward, whatever the flag",
         [] { AppEventTracker::PushEvent_Rewarded_Ads("get_cash", false); },
         "ad_status",
         {{"action_name", "_ads_reward"},
          {"status_Ad_position", "get_cash"},
          {"status_result", "_succeed"},
          {"status_internet", "_yes"}}},
        {"empty placement left out",
         [] { AppEventTracker::PushEvent_Force_Ads("", true); },
         "ad_status",
         {{"action_name", "_force_ads"},
          {"status_result", "_succeed"},
          {"status_internet", "_yes"}}},
        {"button",
         [] { AppEventTracker::PushEvent_ClickButton(4, ButtonName::RetryClick); },
         "click_button",
         {{"button_name", "_retry_click"}, {"level", "4"}}},
        {"button outside the list",
         [] { AppEventTracker::PushEvent_ClickButton(4, ButtonName(40)); },
         "click_button",
         {{"level", "4"}}},
        {"session count",
         [] { AppEventTracker::PushEvent_FullAds_Session(1, 10); },
         "session1_fullads_10",
         {}},
        {"day count",
         [] { AppEventTracker::PushEvent_RewardedAds_DayActive(1, 3); },
         "day1_rewardads_3",
         {}},
        {"entry click",
         [] { AppEventTracker::PushEvent_EntryClick("retry"); },
         "retry_click",
         {{"level", 2}, {"game_mode", "FallBreak"}}},
        {"unlock by any other currency is by ads",
         [] { AppEventTracker::PushEvent_UnlockCar(5, "car_3"); },
         "unlock_car_ads_play",
         {{"car_id", "car_3"}, {"level", 4}}},
        {"unlock by cash",
         [] { AppEventTracker::PushEvent_UnlockCar(0, "car_1"); },
         "unlock_car_cash_play",
         {{"car_id", "car_1"}, {"level", 4}}},
        {"win count", [] { AppEventTracker::LogEvent_WinGame(7); }, "win", {{"count", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing for each row lets the size check prove that one call sends exactly one event,
        // and that check also makes Last() valid.
        fakes.analytics->events.clear();
        c.send();
        ASSERT_EQ(fakes.analytics->events.size(), 1u);
        EXPECT_EQ(Last().name, c.name);
        // Compares the whole list in order, so a missing, extra or moved parameter fails the row.
        EXPECT_EQ(Last().parameters, c.parameters);
    }
}

TEST_F(AppEventTrackerTest, GarageUnlocksAndOfflineDevicesAreNamed) {
    ReadyTracker();
    // With this flag set the unlock event ends in "_garage" instead of "_play"; currency 1
    // supplies the "diamond" part.
    LoadingManager::Instance()->isInGarageHome = true;
    AppEventTracker::PushEvent_UnlockCar(1, "car_2");
    EXPECT_EQ(Last().name, "unlock_car_diamond_garage");

    // The connection state is read when the event is sent, and it is the last parameter: "_no"
    // here, "_yes" in the table above.
    engine::DeviceInfo::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    AppEventTracker::PushEvent_Rewarded_Ads("x2_daily_reward", true);
    EXPECT_EQ(Last().parameters.back(), AnalyticsParameter("status_internet", "_no"));
}

TEST_F(AppEventTrackerTest, UnlockLevelPropertyCarriesOnlyTheValue) {
    ReadyTracker();
    // Both calls write the same property name. The mode passed here appears nowhere in the result,
    // and the fake keeps both writes, 7 and then 8, instead of only the latest.
    AppEventTracker::PushEventProperty_Level(7, GameMode::FallBreak);
    AppEventTracker::SetUserPropertyLevel(8);
    EXPECT_EQ(fakes.analytics->properties, (std::vector<std::pair<std::string, std::string>>{
                                               {"unlock_level", "7"}, {"unlock_level", "8"}}));
}

}  // namespace
}  // namespace game::testing
