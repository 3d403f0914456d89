#pragma once
// The one gateway between the game and the ad mediation client. It keeps one interstitial and
// one rewarded ad loaded (retrying with back-off), paces interstitials by the remote interval,
// shows the banner, mutes the game while an ad is on screen, counts impressions in the profile
// and reports every paid impression to analytics and attribution.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Notification.h"
#include "game/profile/SceneSingleton.h"

namespace game {

class AdManager : public SceneSingleton<AdManager> {
  public:
    using Action = std::function<void()>;
    static constexpr float kRewardedSuccessDelay = 0.25f;
    static constexpr float kBannerDelay = 1.0f;
    static constexpr int kMaxRetryExponent = 6;
    static constexpr int kMaxCountedImpressions = 10;
    static constexpr const char* kRevenueCacheKey = "TaichiTroasCache";
    static constexpr const char* kTotalRevenueKey = "Total_Revenue";
    // The game never waits on an ad: one that stays silent this many seconds of real time
    // after the show (or after it reported itself on screen), and that the network no longer
    // says is on screen, is taken as closed. A silent
    // interstitial runs its ClosedEvent and reopens pacing; a silent rewarded ad grants
    // nothing and runs its failedEvent. Whatever it reports later is ignored.
    static constexpr float kAdSilenceTimeout = 60.0f;

    bool doneAdsInterval = true;
    // One request of each kind is pending at a time: a new request overwrites these.
    static inline Action rewardedAdSucceededEvent;
    static inline Action interstitialAdClosedEvent;
    static inline Action interstitialAdSucceededEvent;
    static inline Action interstitialAdFailedEvent;
    static const std::string AdSdkKey;
    static const std::string InterstitialAdUnitId;
    static const std::string RewardedAdUnitId;
    static const std::string BannerAdUnitId;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    static inline std::string rewardAdsPosition;
    bool bannerVisible = false;

    // `ClosedEvent` runs exactly once whatever happens: at once when pacing forbids an ad or
    // none is loaded, otherwise when the ad closes or fails to display.
    void ShowInterstitialAd(Action ClosedEvent, Action SucceededEvent = {},
                            Action FailedEvent = {});
    // `succeededEvent` runs only for an earned reward, a moment after the ad grants it;
    // `failedEvent` when no ad is ready or the one shown stays silent.
    void ShowRewardedAd(Action succeededEvent, const std::string& position,
                        Action failedEvent = {});
    void SetBannerVisibility(bool flag);
    bool IsBannerVisible() const { return bannerVisible; }

    // Seconds before a failed load of the given attempt is retried: 2, 4, ... 64.
    static float RetryDelay(int attempt);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RestartIntervalWait();
    engine::Routine WaitInterval();
    engine::Routine DelayRewardedSuccess();
    void CountInterstitialImpression();
    void CountRewardedImpression();
    void OnAdRevenuePaid(const std::optional<engine::ImpressionData>& impression);
    static void RunAndClear(Action& slot);
    // One show of a format under watch: its number, whether it gave up on the ad.
    struct Watch {
        int show = 0;
        bool open = false;
        bool timedOut = false;
        int answer = 0;  // which watchdog is the live one
    };
    void Watchdog(engine::AdFormat format);
    engine::Routine WatchSilence(engine::AdFormat format, int show, int answer);
    Watch& WatchOf(engine::AdFormat format);
    void Answered(engine::AdFormat format);  // the ad closed or failed: the watch ends
    void GiveUp(engine::AdFormat format);

    // A full-screen ad stops game time as the pause screen does (audio is muted apart) and
    // gives back the time scale it found when it goes.
    void CoverGame(bool on);

    Watch interstitialWatch_, rewardedWatch_;
    bool coveringGame_ = false;
    float timeScaleBeforeAd_ = 1;
    int answer_ = 0;
    Action rewardedAdFailedEvent_;

    std::vector<engine::Subscription> subscriptions;
};

}  // namespace game
