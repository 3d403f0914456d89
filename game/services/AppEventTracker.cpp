/*
 * Builds the game's analytics events and sends them along three routes. Plain named events go
 * through Send, which drops them unless the tracker is ready and `muted` is off. Ad, level and
 * button records are filled in here and handed to Tracker, as are the user properties. Purchase
 * events call Analytics directly.
 */
#include "game/services/AppEventTracker.h"

#include "engine/core/NumberText.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/DeviceInfo.h"
#include "engine/store/JsonRecord.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/UserData.h"
#include "game/services/TrackerController.h"

namespace game {
namespace {

using engine::Analytics;

// Every mode other than FallBreak is reported as "Track", so a new GameMode would need its own
// case here.
const char* ModeName(GameMode mode) {
    return mode == GameMode::FallBreak ? "FallBreak" : "Track";
}

void Send(const std::string& name, const std::vector<engine::AnalyticsParameter>& params = {}) {
    // An event that fails this test is dropped, not queued for later.
    if (Tracker::IsReady() && !AppEventTracker::muted) Analytics::Get().LogEvent(name, params);
}

YesNo Internet() {
    // Any connection counts as Yes. The state is read at the moment the record is built, not when
    // the ad was shown.
    return engine::DeviceInfo::InternetReachability() == engine::NetworkReachability::NotReachable
               ? YesNo::No
               : YesNo::Yes;
}

// Counted("session", 1, "_fullads_", 3) gives "session1_fullads_3". The count is part of the event
// name, not a parameter.
std::string Counted(const char* prefix, int n, const char* middle, int count) {
    return prefix + std::to_string(n) + middle + std::to_string(count);
}

}  // namespace

void AppEventTracker::PushEvent_FullAds_Session(int session, int adsCount) {
    Send(Counted("session", session, "_fullads_", adsCount));
}

void AppEventTracker::PushEvent_FullAds_DayActive(int day, int adsCount) {
    Send(Counted("day", day, "_fullads_", adsCount));
}

void AppEventTracker::PushEvent_RewardedAds_Session(int session, int adsCount) {
    Send(Counted("session", session, "_rewardads_", adsCount));
}

void AppEventTracker::PushEvent_RewardedAds_DayActive(int day, int adsCount) {
    Send(Counted("day", day, "_rewardads_", adsCount));
}

void AppEventTracker::PushEvent_DayActive(int day) {
    Send("day_active_" + std::to_string(day));
}

void AppEventTracker::PushEvent(const std::string& name) {
    Send(name);
}

void AppEventTracker::PushEvent_EntryClick(const std::string& position) {
    // The profile is dereferenced below, so the event is dropped when none is loaded.
    if (!Tracker::IsReady() || !UserData::current) return;
    const UserData& u = *UserData::current;
    Send(position + "_click",
         {{"level", u.currentTrackSelected}, {"game_mode", ModeName(u.currentModeSelected)}});
}

void AppEventTracker::PushEvent_UnlockCar(int currencyType, const std::string& carId) {
    if (!Tracker::IsReady()) return;
    // 0 is cash and 1 is diamond; every other number is reported as ads.
    const char* currency = currencyType == 0 ? "cash" : currencyType == 1 ? "diamond" : "ads";
    // Existence is tested first, so Instance is not called without a loading manager; the unlock
    // then counts as made in play.
    bool garage =
        LoadingManager::IsInstanceExisting() && LoadingManager::Instance()->isInGarageHome;
    int level = UserData::current ? UserData::current->levelTrack : 0;
    // Currency 1 in the garage gives "unlock_car_diamond_garage". Without a profile the event
    // still goes out, with level 0.
    Send(std::string("unlock_car_") + currency + (garage ? "_garage" : "_play"),
         {{"car_id", carId}, {"level", level}});
}

void AppEventTracker::LogEvent_WinGame(int count) {
    Send("win", {{"count", count}});
}
void AppEventTracker::LogEvent_LoseGame(int count) {
    Send("lose", {{"count", count}});
}
void AppEventTracker::LogEvent_StartGame(int count) {
    Send("start", {{"count", count}});
}

void AppEventTracker::PushEventRemove_Ads() {
    // Calls Analytics directly instead of Send, so neither readiness nor `muted` holds a purchase
    // event back.
    Analytics::Get().LogEvent("remove_ads");
}
void AppEventTracker::PushEvent_PurchaseRemoveAds() {
    Analytics::Get().LogEvent("remove_ads");
}
void AppEventTracker::PushEvent_Iap(const std::string& productId) {
    // The product id itself serves as the event name.
    Analytics::Get().LogEvent(productId);
}

void AppEventTracker::PushEvent_Rewarded_Ads(const std::string& position, bool /*succeeded*/) {
    Feature_AD_STATUS record;
    record.action_name = AdActionName::AdsReward;
    record.status_Ad_position = position;
    record.status_result = AdStatusResult::Succeed;
    record.status_internet = Internet();
    // Handed to Tracker rather than Send, so `muted` is not tested on this path here.
    Tracker::LogEvent(record);
}

void AppEventTracker::PushEvent_Force_Ads(const std::string& position, bool succeeded) {
    Feature_AD_STATUS record;
    record.action_name = AdActionName::ForceAds;
    record.status_Ad_position = position;
    record.status_result = succeeded ? AdStatusResult::Succeed : AdStatusResult::Fail;
    record.status_internet = Internet();
    Tracker::LogEvent(record);
}

void AppEventTracker::PushEvent_Level(GameMode gameMode, int level, float duration, bool start,
                                      bool result) {
    Feature_LEVEL_STATUS record;
    record.action_name = start ? LevelActionName::Start : LevelActionName::Finish;
    record.game_mode = ModeName(gameMode);
    record.level = std::to_string(level);
    record.duration = engine::GeneralNumber(engine::json::FloatForJson(duration));
    // Set for a finish alone. On a start the `result` argument is ignored and the field stays
    // NONE, which leaves it out of the event.
    if (!start) record.result = result ? LevelResult::Win : LevelResult::Lose;
    Tracker::LogEvent(record);
}

void AppEventTracker::PushEvent_ClickButton(int level, ButtonName buttonName) {
    Feature_CLICK_BUTTON record;
    record.button_name = buttonName;
    record.level = std::to_string(level);
    Tracker::LogEvent(record);
}

void AppEventTracker::PushEventProperty_Level(int value, GameMode gameMode) {
    USER_PROPERTIES record;
    record.value = std::to_string(value);
    record.game_mode = ModeName(gameMode);
    Tracker::SetUserProperties(record);
}

void AppEventTracker::SetUserPropertyLevel(int value) {
    USER_PROPERTIES record;
    // game_mode is left empty, so this property goes out without a mode, unlike the one from
    // PushEventProperty_Level.
    record.value = std::to_string(value);
    Tracker::SetUserProperties(record);
}

}  // namespace game
