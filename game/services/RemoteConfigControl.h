#pragma once
// Tuning values the publisher can change without a new build. Each has a built-in default; the
// last values received are cached in the key-value store and loaded at the first menu start,
// so a run without the service uses the last known values. Other code reads the class-wide
// fields directly.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/RemoteConfig.h"
#include "game/profile/SceneSingleton.h"

namespace game {

class RemoteConfigControl : public SceneSingleton<RemoteConfigControl> {
  public:
    static constexpr const char* kDefaultLevelRateData = "3|10|20";

    std::function<void()> OnFetchDone;
    bool isDataFetched = false;

    static inline int interstitialAds_Interval = 30;
    static inline int interstitialAds_MinLevel = 1;
    static inline int levelUnlock_fallBreak = 5;
    static inline std::string levelRateData = kDefaultLevelRateData;
    static inline float taichi_Threshold = 0.01f;
    static inline std::vector<int> rateLevels;

    // Registers the defaults with the service and starts a fetch; called once the analytics
    // layer reports the service ready.
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(const engine::FetchResult& fetchTask);
    // Puts the values in force; a published value of the wrong type, out of its range or not
    // finite keeps the value in force and logs one warning naming its key.
    void RefrectProperties();

    static void SaveData();
    static void LoadCachedData();
    static void ParseRateLevelData();
    // The built-in values, as at process start.
    static void ResetToBuiltInDefaults();

  private:
    static void ApplyThreshold(const engine::RemoteConfig& client);
};

}  // namespace game
