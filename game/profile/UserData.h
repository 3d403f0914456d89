#pragma once
// The player profile: one record of everything the player owns, has reached and has chosen.
// Every screen reads and writes its fields directly; it is written to the key-value store
// (key "user_data") only when the application is paused or quits.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/GameMode.h"

namespace game {

struct RewardedAdCounter {
    std::string id;
    int32_t count = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("count", count);
    }
};

struct AdsData {
    bool removedAds = false;
    int32_t interstitialImpression = 0;
    int32_t rewardedImpression = 0;
    std::vector<RewardedAdCounter> rewardedAdCounters;

    int32_t GetRewardedAdsCount(const std::string& id) const;
    void AddRewardedAdsCount(const std::string& id, int32_t count);
    void RemoveRewardedAdsCount(const std::string& id);

    template <class V>
    void Fields(V& v) {
        v("removedAds", removedAds);
        v("interstitialImpression", interstitialImpression);
        v("rewardedImpression", rewardedImpression);
        v("rewardedAdCounters", rewardedAdCounters);
    }
};

struct CarData {
    int32_t currentCarShownIndex = 0;
    std::vector<std::string> selectedCarIds;
    std::vector<std::string> carIds;

    static std::map<std::string, std::string> backupCarIds;  // older id -> current id
    static constexpr int32_t defaultSelectedCarCount = 1;
    static constexpr int32_t maxSelectedCarCount = 6;
    static const std::vector<std::string> defaultCarIds;

    void AddCar(const std::string& carId);
    void OnAfterDeserialize();

    template <class V>
    void Fields(V& v) {
        v("currentCarShownIndex", currentCarShownIndex);
        v("selectedCarIds", selectedCarIds);
        v("carIds", carIds);
    }
};

struct ActorData {
    int32_t currentActorShownIndex = 0;
    std::vector<std::string> selectedActorIds;
    std::vector<std::string> actorIds;

    static constexpr int32_t defaultSelectedActorCount = 1;
    static constexpr int32_t maxSelectedActorCount = 4;
    static const std::vector<std::string> defaultActorIds;

    void AddActor(const std::string& carId);
    void OnAfterDeserialize();

    template <class V>
    void Fields(V& v) {
        v("currentActorShownIndex", currentActorShownIndex);
        v("selectedActorIds", selectedActorIds);
        v("actorIds", actorIds);
    }
};

struct TempData {
    int32_t musicGarageIndex = 0;
    int32_t musicTrackIndex = 0;
    bool forceBackHomeFromFirstSession = false;
    int32_t receiveRewardIndex = -1;
    int32_t dailyRewardLastDay = -1;
    bool logEvent_FirstSessionLoadingCompleted = false;
    bool logEvent_FirstSessionPlayHomeClicked = false;
    bool logEvent_FirstSessionMapClicked = false;
    bool logEvent_FirstSessionPlayGarageClicked = false;
    bool showPopupRampModeUnlock = false;
    bool showPopupFlyModeUnlock = false;
    int32_t startLevelCount = 0;
    int32_t finishLevelCount = 0;
    // Local date of the last daily reward as yyyymmdd; -1 before the first claim, and in
    // profiles written before it was kept.
    int32_t dailyRewardLastDate = -1;

    // Available on any later local date than the last claim, across a year's end too.
    bool IsDailyRewardAvailable() const;
    void OnReceiveDailyReward();
    void OnAfterDeserialize();
    int32_t TodayDayOfYear() const { return todayDayOfYear; }

    template <class V>
    void Fields(V& v) {
        v("musicGarageIndex", musicGarageIndex);
        v("musicTrackIndex", musicTrackIndex);
        v("forceBackHomeFromFirstSession", forceBackHomeFromFirstSession);
        v("receiveRewardIndex", receiveRewardIndex);
        v("dailyRewardLastDay", dailyRewardLastDay);
        v("logEvent_FirstSessionLoadingCompleted", logEvent_FirstSessionLoadingCompleted);
        v("logEvent_FirstSessionPlayHomeClicked", logEvent_FirstSessionPlayHomeClicked);
        v("logEvent_FirstSessionMapClicked", logEvent_FirstSessionMapClicked);
        v("logEvent_FirstSessionPlayGarageClicked", logEvent_FirstSessionPlayGarageClicked);
        v("showPopupRampModeUnlock", showPopupRampModeUnlock);
        v("showPopupFlyModeUnlock", showPopupFlyModeUnlock);
        v("startLevelCount", startLevelCount);
        v("finishLevelCount", finishLevelCount);
        v("dailyRewardLastDate", dailyRewardLastDate);
    }

  private:
    friend class UserDataTestAccess;
    int32_t todayDayOfYear = 0;  // not persisted; fixed for the whole run
    int32_t todayDate = 0;       // today's local date as yyyymmdd; not persisted either
};

struct ProgressData {
    float recordedHighestHeight = 0;

    template <class V>
    void Fields(V& v) {
        v("recordedHighestHeight", recordedHighestHeight);
    }
};

class UserData {
  public:
    static constexpr const char* kStoreKey = "user_data";
    // Where an unreadable stored profile is kept so nothing the player had is lost.
    // Later ones go under numbered keys ("user_data_unreadable_2", ...) so none is lost.
    static constexpr const char* kUnreadableKey = "user_data_unreadable";

    static std::unique_ptr<UserData> current;
    static bool isLoaded;

    std::string name = "Me";
    int32_t level = 1;
    int32_t levelTrack = 1;
    int32_t levelRamp = 1;
    int32_t cash = 0;
    int32_t diamond = 0;
    int32_t dayActive = 0;
    int32_t session = 0;
    bool rated = false;
    std::optional<std::string> lastActiveTime;
    float soundVolume = 1;
    float musicVolume = 1;
    int32_t graphicQuality = 1;
    int32_t currentTrackSelected = 0;
    GameMode currentModeSelected = GameMode::Track;
    int32_t numTrackUnlocked = 0;
    int32_t numTrackFallBreakUnlocked = 0;
    int32_t currentCarSelected = 0;
    bool isDifferentDayFromLastSession = false;  // not persisted
    AdsData adsData;
    CarData carData;
    ActorData actorData;
    TempData tempData;
    ProgressData progressData;
    // Whether graphicQuality is the player's own pick (the pause screen's toggle) rather than
    // the level the game chose for this machine. Absent from profiles written before it was
    // kept: there a low graphicQuality can only have come from the toggle, so reading one
    // settles it (see OnAfterDeserialize).
    std::optional<bool> graphicQualityChosen;

    static bool Load(bool forceReload);
    static void Save();
    // Puts the profile into the store without flushing it, for a caller that makes it durable
    // in one save together with changes of its own (a purchase and what it bought).
    static void Stage();
    static bool IsLoaded() { return isLoaded; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();
    std::string EncryptData(const std::string& data, const std::string& key) const;
    std::string DecryptData(const std::string& data, const std::string& key) const;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("level", level);
        v("levelTrack", levelTrack);
        v("levelRamp", levelRamp);
        v("cash", cash);
        v("diamond", diamond);
        v("dayActive", dayActive);
        v("session", session);
        v("rated", rated);
        v("lastActiveTime", lastActiveTime);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("graphicQuality", graphicQuality);
        v("currentTrackSelected", currentTrackSelected);
        v("currentModeSelected", currentModeSelected);
        v("numTrackUnlocked", numTrackUnlocked);
        v("numTrackFallBreakUnlocked", numTrackFallBreakUnlocked);
        v("currentCarSelected", currentCarSelected);
        v("adsData", adsData);
        v("carData", carData);
        v("actorData", actorData);
        v("tempData", tempData);
        v("progressData", progressData);
        v("graphicQualityChosen", graphicQualityChosen);
    }
};

}  // namespace game
