#pragma once
// What the player does, reported to analytics: level starts and ends, button taps at the end of
// a level, car unlocks, ad outcomes and ad counts per session and per day. Everything except
// the purchase events waits until the analytics layer is ready and is dropped before that.
#include <string>

#include "game/profile/GameMode.h"
#include "game/services/AnalyticsRecords.h"

namespace game {

class AppEventTracker {
  public:
    // Nothing is sent while set: a run played back again is not play.
    static inline bool muted = false;
    static void PushEvent_FullAds_Session(int session, int adsCount);
    static void PushEvent_FullAds_DayActive(int day, int adsCount);
    static void PushEvent_RewardedAds_Session(int session, int adsCount);
    static void PushEvent_RewardedAds_DayActive(int day, int adsCount);
    static void PushEvent_DayActive(int day);
    static void PushEvent(const std::string& name);
    static void PushEvent_EntryClick(const std::string& position);
    static void PushEvent_UnlockCar(int currencyType, const std::string& carId);
    static void LogEvent_WinGame(int count);
    static void LogEvent_LoseGame(int count);
    static void LogEvent_StartGame(int count);

    // Sent even before the analytics layer is ready.
    static void PushEventRemove_Ads();
    static void PushEvent_PurchaseRemoveAds();
    static void PushEvent_Iap(const std::string& productId);

    static void PushEvent_Rewarded_Ads(const std::string& position, bool succeeded);
    static void PushEvent_Force_Ads(const std::string& position, bool succeeded);
    static void PushEvent_Level(GameMode gameMode, int level, float duration, bool start,
                                bool result);
    static void PushEvent_ClickButton(int level, ButtonName buttonName);
    static void PushEventProperty_Level(int value, GameMode gameMode);
    static void SetUserPropertyLevel(int value);
};

}  // namespace game
