/*
 * Carries each full-screen ad from request to answer. Once the SDK is initialised, handlers are
 * subscribed and loading begins. A show call stores the caller's actions, opens a numbered Watch,
 * stops game time and hands over to AdMediation. Control comes back either through the subscribed
 * handlers, which resume the game and load the next ad, or through WatchSilence, which ends in
 * GiveUp. The two paths are kept apart by the Watch: `open` tells the watchdog whether to act,
 * `timedOut` tells the handlers to stay quiet. Pacing hangs on doneAdsInterval alone.
 */
#include "game/services/AdManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/UserData.h"
#include "game/services/AppEventTracker.h"
#include "game/services/RemoteConfigControl.h"

namespace game {

using engine::AdFormat;
using engine::AdMediation;
using engine::Log;

const std::string AdManager::AdSdkKey = VELKARO_AD_SDK_KEY;
const std::string AdManager::InterstitialAdUnitId = VELKARO_INTERSTITIAL_AD_UNIT;
const std::string AdManager::RewardedAdUnitId = VELKARO_REWARDED_AD_UNIT;
const std::string AdManager::BannerAdUnitId = VELKARO_BANNER_AD_UNIT;

float AdManager::RetryDelay(int attempt) {
    // Attempt 3 gives 1 << 3 = 8 seconds, and attempt 9 is clamped to 6 and gives 64. The clamp
    // also keeps the shift valid for negative or very large counts.
    return static_cast<float>(1 << std::clamp(attempt, 0, kMaxRetryExponent));
}

void AdManager::RunAndClear(Action& slot) {
    // Taken out first: the action may well place the next request.
    Action action = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly. This
    // must come before the call, or it would wipe out an action stored by a new request.
    slot = nullptr;
    if (action) action();
}

void AdManager::Awake() {
    SceneSingleton<AdManager>::Awake();
    UserData::Load(false);
}

void AdManager::Start() {
    // A duplicate must not subscribe, or every ad event would be handled twice.
    if (isDuplicateIntance) return;
    AdMediation& ads = AdMediation::Get();
    // Subscribed before Initialize, so the notification is caught even if it is raised during that
    // call.
    subscriptions.push_back(ads.initialized.Subscribe([this] { OnSdkInitialized(); }));
    ads.SetSdkKey(AdSdkKey);
    ads.Initialize();
    Log::Info("interstitialAds_Interval " +
              std::to_string(RemoteConfigControl::interstitialAds_Interval));
    // The first interstitial is paced too: the gate stays shut until one interval has passed.
    RestartIntervalWait();
}

// The action slots are static and shared by all instances, so a duplicate that is destroyed must
// leave them to the live one.
void AdManager::OnDestroy() {
    // Callers' actions belong to scenes that are going away with us.
    if (instance.Get() != this) return;
    // The time scale is global. If an ad is covering the game now, leaving it at 0 would freeze
    // whatever runs next.
    CoverGame(false);
    rewardedAdSucceededEvent = nullptr;
    interstitialAdClosedEvent = nullptr;
    interstitialAdSucceededEvent = nullptr;
    interstitialAdFailedEvent = nullptr;
}

void AdManager::OnSdkInitialized() {
    Log::Info("Ad SDK initialised.");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// ---- Interstitials -------------------------------------------------------------------------

void AdManager::InitializeInterstitialAds() {
    auto& e = AdMediation::Get().Events(AdFormat::Interstitial);
    // A successful load resets the back-off, so the next failure starts again at 2 seconds.
    subscriptions.push_back(
        e.loaded.Subscribe([this](const engine::AdInfo&) { interstitialRetryAttempt = 0; }));
    subscriptions.push_back(
        e.loadFailed.Subscribe([this](const std::string&, const engine::AdError&) {
            // Counted before the delay is worked out: the first failure waits RetryDelay(1) = 2
            // seconds, the second 4.
            ++interstitialRetryAttempt;
            Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt),
                   [this] { LoadInterstitial(); });
        }));
    // The watch is closed first, so a watchdog still waiting finds nothing to do. FailedEvent then
    // runs before ClosedEvent, the same order ShowInterstitialAd uses when no ad is ready.
    subscriptions.push_back(
        e.displayFailed.Subscribe([this](const engine::AdInfo&, const engine::AdError&) {
            if (interstitialWatch_.timedOut) return;  // given up on already
            Answered(AdFormat::Interstitial);
            CoverGame(false);
            RunAndClear(interstitialAdFailedEvent);
            RunAndClear(interstitialAdClosedEvent);
            RestartIntervalWait();
            LoadInterstitial();
        }));
    // Sound and time scale are restored before ClosedEvent runs, so the caller's action starts in
    // a running game.
    subscriptions.push_back(e.hidden.Subscribe([this](const engine::AdInfo&) {
        if (interstitialWatch_.timedOut) return;
        Answered(AdFormat::Interstitial);
        engine::AudioListener::SetVolume(1);
        CoverGame(false);
        RestartIntervalWait();
        LoadInterstitial();
        RunAndClear(interstitialAdClosedEvent);
        // Counted on closing, so an ad that failed to display or was given up on adds nothing.
        CountInterstitialImpression();
    }));
    // SucceededEvent runs as soon as the ad is on screen, while ClosedEvent stays in its slot
    // until the ad goes away.
    subscriptions.push_back(e.displayed.Subscribe([this](const engine::AdInfo&) {
        if (interstitialWatch_.timedOut) return;
        Watchdog(AdFormat::Interstitial);  // on screen: it has the full time again to close
        engine::AudioListener::SetVolume(0);
        RunAndClear(interstitialAdSucceededEvent);
    }));
    // Revenue is not filtered by the watch: a payment reported late, for an ad already given up
    // on, is still recorded.
    subscriptions.push_back(e.revenuePaid.Subscribe(
        [this](const std::optional<engine::ImpressionData>& d) { OnAdRevenuePaid(d); }));
    // Comes after the subscriptions, so that the outcome of this first load reaches them.
    LoadInterstitial();
}

void AdManager::LoadInterstitial() {
    AdMediation::Get().Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdManager::ShowInterstitialAd(Action ClosedEvent, Action SucceededEvent, Action FailedEvent) {
    // Refused by pacing: only ClosedEvent runs, since holding an ad back is not a failure.
    if (!doneAdsInterval) {
        if (ClosedEvent) ClosedEvent();
        return;
    }
    AdMediation& ads = AdMediation::Get();
    if (!ads.IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        if (FailedEvent) FailedEvent();
        if (ClosedEvent) ClosedEvent();
        return;
    }
    // While the gate is shut, a second request returns early above instead of replacing the
    // actions stored below.
    doneAdsInterval = false;
    interstitialAdClosedEvent = std::move(ClosedEvent);
    interstitialAdSucceededEvent = std::move(SucceededEvent);
    interstitialAdFailedEvent = std::move(FailedEvent);
    // The new show number makes watchdogs of earlier shows stale, and clearing timedOut lets the
    // handlers react again. Watchdog fills in the answer number right after.
    interstitialWatch_ = {interstitialWatch_.show + 1, true, false};
    Watchdog(AdFormat::Interstitial);
    CoverGame(true);
    // Goes last: actions, watch and cover must be in place before the SDK can report anything
    // about this show.
    ads.Show(AdFormat::Interstitial, InterstitialAdUnitId);
}

// ---- Rewarded ads ---------------------------------------------------------------------------

void AdManager::InitializeRewardedAds() {
    auto& e = AdMediation::Get().Events(AdFormat::Rewarded);
    subscriptions.push_back(
        e.loaded.Subscribe([this](const engine::AdInfo&) { rewardedRetryAttempt = 0; }));
    subscriptions.push_back(e.loadFailed.Subscribe([this](const std::string&,
                                                          const engine::AdError&) {
        ++rewardedRetryAttempt;
        Invoke("LoadRewardedAd", RetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    }));
    subscriptions.push_back(
        e.displayFailed.Subscribe([this](const engine::AdInfo&, const engine::AdError&) {
            if (rewardedWatch_.timedOut) return;
            Answered(AdFormat::Rewarded);
            CoverGame(false);
            LoadRewardedAd();
        }));
    subscriptions.push_back(e.displayed.Subscribe([this](const engine::AdInfo&) {
        if (rewardedWatch_.timedOut) return;
        Watchdog(AdFormat::Rewarded);
        engine::AudioListener::SetVolume(0);
    }));
    // Closing grants nothing by itself. The reward arrives through rewardReceived, and this
    // handler just puts the game back and loads the next ad.
    subscriptions.push_back(e.hidden.Subscribe([this](const engine::AdInfo&) {
        if (rewardedWatch_.timedOut) return;
        Answered(AdFormat::Rewarded);
        engine::AudioListener::SetVolume(1);
        CoverGame(false);
        LoadRewardedAd();
    }));
    subscriptions.push_back(
        e.rewardReceived.Subscribe([this](const engine::AdInfo&, const engine::AdReward&) {
            if (rewardedWatch_.timedOut) return;  // too late: the flow went on without it
            StartCoroutine(DelayRewardedSuccess());
            // An earned reward also postpones the next interstitial by a full interval.
            RestartIntervalWait();
            // Counted for each earned reward, not for each ad shown.
            CountRewardedImpression();
        }));
    subscriptions.push_back(e.revenuePaid.Subscribe(
        [this](const std::optional<engine::ImpressionData>& d) { OnAdRevenuePaid(d); }));
    LoadRewardedAd();
}

void AdManager::LoadRewardedAd() {
    AdMediation::Get().Load(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdManager::ShowRewardedAd(Action succeededEvent, const std::string& position,
                               Action failedEvent) {
    // Kept for CountRewardedImpression, which reports where in the game the reward was earned.
    rewardAdsPosition = position;
    AdMediation& ads = AdMediation::Get();
    // Rewarded ads are not held back by doneAdsInterval. Both actions are moved inside this branch
    // alone, so failedEvent is still intact for the other one.
    if (ads.IsReady(AdFormat::Rewarded, RewardedAdUnitId)) {
        rewardedAdSucceededEvent = std::move(succeededEvent);
        rewardedAdFailedEvent_ = std::move(failedEvent);
        rewardedWatch_ = {rewardedWatch_.show + 1, true, false};
        Watchdog(AdFormat::Rewarded);
        CoverGame(true);
        ads.Show(AdFormat::Rewarded, RewardedAdUnitId, position);
    } else if (failedEvent) {
        failedEvent();
    }
}

engine::Routine AdManager::DelayRewardedSuccess() {
    // Real time, because the ad may still hold the time scale at 0 when the reward is reported.
    co_await engine::WaitForSecondsRealtime(kRewardedSuccessDelay);
    // Kept, not cleared: the slot belongs to the request until the next one replaces it.
    if (rewardedAdSucceededEvent) rewardedAdSucceededEvent();
}

// ---- Ads that never answer -------------------------------------------------------------------

AdManager::Watch& AdManager::WatchOf(AdFormat format) {
    // Any format but Interstitial falls to the rewarded watch. Banners are not watched, so callers
    // pass just the two full-screen formats.
    return format == AdFormat::Interstitial ? interstitialWatch_ : rewardedWatch_;
}

void AdManager::Watchdog(AdFormat format) {
    Watch& w = WatchOf(format);
    // Each (re)start gets a number of its own; only the newest one may give up.
    answer_ += 1;
    // The counter is shared by both formats and only goes up, so no number is used twice. If a
    // show starts watchdog 1 and the displayed event starts watchdog 2, the first wakes after 60
    // seconds, sees 2 and ends without acting.
    w.answer = answer_;
    StartCoroutine(WatchSilence(format, w.show, w.answer));
}

// The show and answer numbers are passed by value and compared with the live Watch after each
// wait. An ad displayed at second 5 is checked at 65 and 125; if it leaves the screen at 70
// without reporting, it is given up on at 125.
engine::Routine AdManager::WatchSilence(AdFormat format, int show, int answer) {
    co_await engine::WaitForSecondsRealtime(kAdSilenceTimeout);
    // An ad the network still shows is long, not silent: it gets the full time again.
    while (AdMediation::Get().IsShowing(format)) {
        Watch& w = WatchOf(format);
        // Checked inside the loop as well, or a stale watchdog would keep waiting for as long as a
        // later ad is on screen.
        if (!w.open || w.show != show || w.answer != answer) co_return;
        co_await engine::WaitForSecondsRealtime(kAdSilenceTimeout);
    }
    Watch& w = WatchOf(format);
    if (w.open && w.show == show && w.answer == answer) GiveUp(format);
}

void AdManager::CoverGame(bool on) {
    // Makes repeated calls harmless. A second cover would otherwise save the stopped scale of 0 as
    // the one to restore.
    if (on == coveringGame_) return;
    coveringGame_ = on;
    if (on) {
        timeScaleBeforeAd_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    } else {
        engine::Time::SetTimeScale(timeScaleBeforeAd_);
    }
}

void AdManager::Answered(AdFormat format) {
    // timedOut stays false here, so a reward reported after the ad has closed is still granted.
    WatchOf(format).open = false;
}

void AdManager::GiveUp(AdFormat format) {
    Watch& w = WatchOf(format);
    w.open = false;
    // Makes the handlers ignore later display, close and reward events until the next show
    // replaces the Watch.
    w.timedOut = true;
    // The displayed handler may have muted the game, and the hidden handler that would unmute it
    // now returns early.
    engine::AudioListener::SetVolume(1);
    CoverGame(false);
    if (format == AdFormat::Interstitial) {
        Log::Warning("The interstitial ad did not answer in time; going on as if it closed.");
        // These two are dropped without running; of the three actions, only ClosedEvent is still
        // owed to the caller.
        interstitialAdSucceededEvent = nullptr;
        interstitialAdFailedEvent = nullptr;
        RestartIntervalWait();
        LoadInterstitial();
        RunAndClear(interstitialAdClosedEvent);
    } else {
        Log::Warning("The rewarded ad did not answer in time; going on without a reward.");
        rewardedAdSucceededEvent = nullptr;
        LoadRewardedAd();
        // Runs last, when sound, time scale and watch are already settled, so the action may ask
        // for another ad.
        RunAndClear(rewardedAdFailedEvent_);
    }
}

// ---- Banner ---------------------------------------------------------------------------------

void AdManager::InitializeBannerAds() {
    auto& e = AdMediation::Get().Events(AdFormat::Banner);
    subscriptions.push_back(e.revenuePaid.Subscribe(
        [this](const std::optional<engine::ImpressionData>& d) { OnAdRevenuePaid(d); }));
    // The removedAds check is made when the delay ends, not when it is set up. With no profile
    // loaded the banner is created.
    Invoke("CreateBanner", kBannerDelay, [] {
        if (UserData::current && UserData::current->adsData.removedAds) return;
        AdMediation& ads = AdMediation::Get();
        ads.CreateBanner(BannerAdUnitId, engine::BannerPosition::BottomCenter);
        ads.ShowBanner(BannerAdUnitId);
    });
}

void AdManager::SetBannerVisibility(bool flag) {
    // Stored before the removedAds check, so IsBannerVisible returns what was last asked for.
    bannerVisible = flag;
    AdMediation& ads = AdMediation::Get();
    if (!flag)
        ads.HideBanner(BannerAdUnitId);
    else if (!(UserData::current && UserData::current->adsData.removedAds))
        ads.ShowBanner(BannerAdUnitId);
}

// ---- Pacing ---------------------------------------------------------------------------------

void AdManager::RestartIntervalWait() {
    StartCoroutine(WaitInterval());
}

engine::Routine AdManager::WaitInterval() {
    // A wait already running is left alone: the first one to end opens the gate.
    doneAdsInterval = false;
    // The interval is read when the wait starts; a remote value that arrives later applies from
    // the next wait.
    co_await engine::WaitForSecondsRealtime(
        static_cast<float>(RemoteConfigControl::interstitialAds_Interval));
    doneAdsInterval = true;
}

// ---- Impressions and revenue ---------------------------------------------------------------

void AdManager::CountInterstitialImpression() {
    if (!UserData::current) return;
    UserData& u = *UserData::current;
    // The profile total keeps growing past the cap. The 10th impression still sends events, the
    // 11th is just counted.
    int count = ++u.adsData.interstitialImpression;
    if (count > kMaxCountedImpressions) return;
    // One impression can send both events: the third, in session 1 on active day 1, yields
    // "session1_fullads_3" and "day1_fullads_3".
    if (u.session == 1) AppEventTracker::PushEvent_FullAds_Session(1, count);
    if (u.dayActive == 1) AppEventTracker::PushEvent_FullAds_DayActive(1, count);
}

void AdManager::CountRewardedImpression() {
    if (!UserData::current) return;
    UserData& u = *UserData::current;
    int count = ++u.adsData.rewardedImpression;
    // Sent ahead of the cap, so the reward and its position are reported however high the count
    // is.
    AppEventTracker::PushEvent_Rewarded_Ads(rewardAdsPosition, false);
    if (count > kMaxCountedImpressions) return;
    if (u.session == 1) AppEventTracker::PushEvent_RewardedAds_Session(1, count);
    if (u.dayActive == 1) AppEventTracker::PushEvent_RewardedAds_DayActive(1, count);
}

void AdManager::OnAdRevenuePaid(const std::optional<engine::ImpressionData>& impression) {
    if (!impression) return;
    const engine::ImpressionData& d = *impression;
    // Small payments are pooled until they reach the threshold. With a threshold of 0.05 and 0.04
    // cached, a payment of 0.02 makes 0.06: the event carries 0.06 and the cache restarts at 0,
    // with no remainder carried over.
    float acc = engine::Prefs::GetFloat(kRevenueCacheKey, 0) + static_cast<float>(d.revenue);
    auto& analytics = engine::Analytics::Get();
    if (acc >= RemoteConfigControl::taichi_Threshold) {
        analytics.LogEvent("ad_revenue_with_threshold",
                           {{"currency", "usd"}, {"value", engine::json::FloatForJson(acc)}});
        acc = 0;
    }
    // Written whether or not the threshold was reached, so that a partial sum carries over to the
    // next run.
    engine::Prefs::SetFloat(kRevenueCacheKey, acc);
    engine::Prefs::SetFloat(kTotalRevenueKey, engine::Prefs::GetFloat(kTotalRevenueKey, 0) +
                                                  static_cast<float>(d.revenue));
    engine::Prefs::Save();
    // Sent for every payment with its own revenue, independent of the pooled sum above.
    analytics.LogEvent("paid_ad_impression", {{"ad_unit", d.adUnit},
                                              {"ad_format", d.adFormat},
                                              {"ad_network", d.adNetwork},
                                              {"currency", "usd"},
                                              {"value", d.revenue}});
    engine::Attribution::Get().TrackAdRevenue(
        {"ironsource_sdk", d.revenue, "USD", d.adNetwork, d.adUnit, d.placement});
}

}  // namespace game
