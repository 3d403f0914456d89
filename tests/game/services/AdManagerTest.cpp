/*
 * Drives AdManager against a fake ad SDK and checks what callers get back, what reaches the SDK,
 * and what is counted and reported. The usual path is a request, then the SDK notices Displayed,
 * Rewarded and Hidden, which a test sends by hand in the order and number it wants. A new
 * interstitial needs both a loaded ad and an open pacing gate, so tests call FinishLoad and let
 * 30.1 s pass between shows. Waiting uses the harness clock, and the manager's timers must go on
 * running while the time scale is 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

// Fixture that writes down the actions of an interstitial as words in one string, so a single
// comparison covers which ones ran, how often and in which order.
class AdManagerTest : public ServicesTest {
  protected:
    // Runs an interstitial request and returns what its actions did, in order.
    std::string Request(AdManager& m) {
        trace.clear();
        m.ShowInterstitialAd([this] { trace += "closed "; }, [this] { trace += "shown "; },
                             [this] { trace += "failed "; });
        // This is what ran during the call itself. Later SDK notices go on adding to trace, which
        // tests then read directly.
        return trace;
    }
    std::string trace;
};

TEST_F(AdManagerTest, StartsTheSdkWithTheBuildKeyAndClosesTheGateForOneInterval) {
    // Set before the manager starts, which reads it for the first wait and logs it.
    RemoteConfigControl::interstitialAds_Interval = 30;
    AdManager* m = StartedAdManager();
    EXPECT_EQ(fakes.ads->sdkKey, AdManager::AdSdkKey);
    EXPECT_EQ(fakes.ads->initializeCalls, 1);
    EXPECT_TRUE(log.Contains("interstitialAds_Interval 30"));
    EXPECT_TRUE(UserData::IsLoaded());

    // Pacing runs on real time: a paused game still lets the gate open.
    engine::Time::SetTimeScale(0);
    // While the gate is closed the caller is told "closed" at once and the SDK is not asked, so
    // the game can go on without an ad.
    EXPECT_EQ(Request(*m), "closed ");
    EXPECT_TRUE(fakes.ads->shows.empty());
    h.Seconds(29.9);
    EXPECT_EQ(Request(*m), "closed ");
    h.Seconds(0.2);
    // An empty result means the request went to the SDK and now waits for its notices.
    EXPECT_EQ(Request(*m), "");
    ASSERT_EQ(fakes.ads->shows.size(), 1u);
    EXPECT_EQ(fakes.ads->shows[0].second, AdManager::InterstitialAdUnitId);
}

TEST_F(AdManagerTest, ShownAdsAndEarnedRewardsPostponeTheNextInterstitial) {
    AdManager* m = StartedAdManager();
    h.Seconds(30.1);
    Request(*m);
    fakes.ads->Displayed(AdFormat::Interstitial);
    fakes.ads->Hidden(AdFormat::Interstitial);
    // A shown ad is used up. Without this load the next request would be turned away for lack of
    // an ad, not by the interval.
    fakes.ads->FinishLoad(AdFormat::Interstitial, true);
    h.Seconds(20);
    EXPECT_EQ(Request(*m), "closed ");  // second request within the interval
    // 30.1 s since the interstitial, so the gate would be open again if the reward below did not
    // restart the wait.
    h.Seconds(10.1);

    // An earned reward restarts the wait just the same.
    m->ShowRewardedAd([] {}, "get_cash");
    fakes.ads->Rewarded();
    h.Seconds(29);
    EXPECT_EQ(Request(*m), "closed ");
    h.Seconds(1.1);
    EXPECT_EQ(Request(*m), "");
    // Two interstitials and one rewarded ad.
    EXPECT_EQ(fakes.ads->shows.size(), 3u);
}

TEST_F(AdManagerTest, ClosedEventRunsExactlyOnceOnEveryPath) {
    // One way an interstitial can end: the state before the request, the notices sent after it and
    // the words expected. The first two cases have no notices, as they end inside the call.
    struct Case {
        const char* path;
        bool loaded;
        bool gateOpen;
        std::function<void(engine::testing::FakeAdMediation&)> sdk;
        const char* expected;
    };
    const Case cases[] = {
        {"gate closed", true, false, nullptr, "closed "},
        {"nothing loaded", false, true, nullptr, "failed closed "},
        {"shown and closed", true, true,
         [](auto& ads) {
             ads.Displayed(AdFormat::Interstitial);
             ads.Hidden(AdFormat::Interstitial);
             ads.Hidden(AdFormat::Interstitial);  // a stray second notice changes nothing
         },
         "shown closed "},
        {"display failed", true, true,
         [](auto& ads) {
             ads.DisplayFailed(AdFormat::Interstitial);
             // The failure has already ended the request, so this notice must not run the closed
             // action again.
             ads.Hidden(AdFormat::Interstitial);
         },
         "failed closed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case gets its own engine, services and manager, because an open gate or a loaded ad
        // would otherwise carry over. UserData is static and has to be reset by hand.
        engine::Harness local;
        auto f = engine::testing::FakeServices::Install();
        UserData::isLoaded = false;
        auto* m = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        local.Frame();
        f.ads->FinishInitialization();
        if (c.loaded) f.ads->FinishLoad(AdFormat::Interstitial, true);
        if (c.gateOpen) local.Seconds(30.1);
        trace.clear();
        m->ShowInterstitialAd([this] { trace += "closed "; }, [this] { trace += "shown "; },
                              [this] { trace += "failed "; });
        if (c.sdk) c.sdk(*f.ads);
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(AdManagerTest, DisplayFailureReopensLoadingAndPacing) {
    AdManager* m = StartedAdManager();
    h.Seconds(30.1);
    Request(*m);
    size_t loads = fakes.ads->LoadCount(AdFormat::Interstitial);
    fakes.ads->DisplayFailed(AdFormat::Interstitial);
    EXPECT_EQ(fakes.ads->LoadCount(AdFormat::Interstitial), loads + 1);  // reloaded at once
    fakes.ads->FinishLoad(AdFormat::Interstitial, true);
    // An ad is loaded again, yet the answer is "closed" without "failed". So the gate turned the
    // request away, and the display failure has started a new interval.
    EXPECT_EQ(Request(*m), "closed ");
}

TEST_F(AdManagerTest, ASilentInterstitialIsTakenAsClosedAndPacingReopens) {
    AdManager* m = StartedAdManager();
    h.Seconds(30.1);
    // The first pass sends no notice at all. The second sends Displayed after 30 s and then goes
    // quiet, which must start the timeout afresh. That needs kAdSilenceTimeout to be longer than
    // 30 s.
    for (bool displayed : {false, true}) {
        SCOPED_TRACE(displayed ? "on screen, never closed" : "never answers at all");
        EXPECT_EQ(Request(*m), "");
        if (displayed) {
            h.Seconds(30);
            fakes.ads->Displayed(AdFormat::Interstitial);  // the full time again from here
            EXPECT_EQ(engine::AudioListener::volume(), 0);
        }
        // Half a second before the timeout nothing has ended yet, and half a second after it the
        // request is closed and the sound is back.
        h.Seconds(AdManager::kAdSilenceTimeout - 0.5);
        EXPECT_EQ(trace, displayed ? "shown " : "");
        h.Seconds(1);
        EXPECT_EQ(trace, displayed ? "shown closed " : "closed ");
        EXPECT_EQ(engine::AudioListener::volume(), 1);
        // A late notice does nothing, and a later break gets its ad after one interval.
        int impressions = UserData::current->adsData.interstitialImpression;
        fakes.ads->Displayed(AdFormat::Interstitial);
        fakes.ads->Hidden(AdFormat::Interstitial);
        fakes.ads->DisplayFailed(AdFormat::Interstitial);
        EXPECT_EQ(trace, displayed ? "shown closed " : "closed ");
        EXPECT_EQ(UserData::current->adsData.interstitialImpression, impressions);
        EXPECT_EQ(engine::AudioListener::volume(), 1);
        fakes.ads->FinishLoad(AdFormat::Interstitial, true);
        // Giving up starts an interval too: with a fresh ad loaded, the request is still held back
        // by the gate.
        EXPECT_EQ(Request(*m), "closed ");
        h.Seconds(30.1);
    }
    EXPECT_EQ(Request(*m), "");
    EXPECT_EQ(fakes.ads->shows.size(), 3u);
    // Hidden comes here without Displayed, and the request is closed all the same.
    fakes.ads->Hidden(AdFormat::Interstitial);  // an ad that answers is closed as ever
    EXPECT_EQ(trace, "closed ");
}

TEST_F(AdManagerTest, ASilentRewardedAdGrantsNothingAndLetsTheFlowGoOn) {
    AdManager* m = StartedAdManager();
    std::string flow;
    m->ShowRewardedAd([&] { flow += "granted "; }, "get_cash", [&] { flow += "failed "; });
    h.Seconds(AdManager::kAdSilenceTimeout + 0.5);
    EXPECT_EQ(flow, "failed ");
    fakes.ads->Rewarded();  // too late
    fakes.ads->Hidden(AdFormat::Rewarded);
    // A grant follows its reward with a short delay, so time has to pass before its absence proves
    // anything.
    h.Seconds(1);
    EXPECT_EQ(flow, "failed ");
    EXPECT_EQ(UserData::current->adsData.rewardedImpression, 0);

    // The next one that answers grants as usual.
    fakes.ads->FinishLoad(AdFormat::Rewarded, true);
    m->ShowRewardedAd([&] { flow += "granted "; }, "get_cash", [&] { flow += "failed "; });
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    // Waits beyond the timeout to show that the watchdog does not add a failure to an ad that
    // ended properly.
    h.Seconds(AdManager::kAdSilenceTimeout + 1);
    EXPECT_EQ(flow, "failed granted ");
}

// The watchdog is for ads that went silent, not for a long one the network still shows: a
// reward earned after the timeout is still paid.
TEST_F(AdManagerTest, AnAdTheNetworkStillShowsIsNotGivenUp) {
    AdManager* m = StartedAdManager();
    std::string flow;
    m->ShowRewardedAd([&] { flow += "granted "; }, "repair_car", [&] { flow += "failed "; });
    fakes.ads->Displayed(AdFormat::Rewarded);
    // The fake now reports that an ad is on screen, which the watchdog asks about before it gives
    // up.
    fakes.ads->showing = true;
    // Long enough for the timeout to run out twice, so the watchdog must hold back more than once.
    h.Seconds(AdManager::kAdSilenceTimeout * 2.5f);
    EXPECT_EQ(flow, "");
    EXPECT_FALSE(Logged("The rewarded ad did not answer"));
    EXPECT_EQ(engine::AudioListener::volume(), 0);  // still muted under the ad
    fakes.ads->Rewarded();
    fakes.ads->showing = false;
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.5);
    EXPECT_EQ(flow, "granted ");
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

// A full-screen ad stops the game as the pause screen does and gives back the time scale it
// found, whether it closes, fails to show or goes silent.
TEST_F(AdManagerTest, AFullScreenAdStopsGameTimeAndGivesItBack) {
    AdManager* m = StartedAdManager();
    h.Seconds(30.1);
    struct Case {
        AdFormat format;
        float before;
        const char* end;  // "hidden", "failed" or "silent"
    };
    // The 0.5 and 0 rows show that the scale found before the ad comes back, not simply 1.
    for (const Case& c :
         {Case{AdFormat::Interstitial, 1, "hidden"}, Case{AdFormat::Rewarded, 0.5f, "hidden"},
          Case{AdFormat::Rewarded, 0, "hidden"}, Case{AdFormat::Interstitial, 1, "failed"},
          Case{AdFormat::Rewarded, 1, "silent"}}) {
        SCOPED_TRACE(std::string(c.format == AdFormat::Rewarded ? "rewarded " : "interstitial ") +
                     std::to_string(c.before) + " " + c.end);
        // The pass before may have used up the ad of this format.
        fakes.ads->FinishLoad(c.format, true);
        engine::Time::SetTimeScale(c.before);
        if (c.format == AdFormat::Rewarded)
            m->ShowRewardedAd([] {}, "get_cash");
        else
            m->ShowInterstitialAd([] {});
        // The game stops with the request itself, before the SDK says that anything is on screen.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        if (std::string(c.end) == "failed") {
            fakes.ads->DisplayFailed(c.format);
        } else {
            fakes.ads->Displayed(c.format);
            h.Seconds(5);
            EXPECT_EQ(engine::Time::timeScale(), 0);
            if (std::string(c.end) == "silent")
                h.Seconds(AdManager::kAdSilenceTimeout);
            else
                fakes.ads->Hidden(c.format);
        }
        EXPECT_EQ(engine::Time::timeScale(), c.before);
        // Opens the interstitial gate for the next pass. It works even after the row that leaves
        // the time scale at 0, because pacing follows real time.
        h.Seconds(30.1);
    }
    // The time scale is global and would stay changed for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(AdManagerTest, FailedLoadsBackOffFromTwoToSixtyFourSeconds) {
    StartedAdManager(false);
    // The wait doubles with each failure in a row and stays at 64 from the sixth on.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (float delay : expected) {
        SCOPED_TRACE(delay);
        size_t before = fakes.ads->LoadCount(AdFormat::Interstitial);
        fakes.ads->FinishLoad(AdFormat::Interstitial, false);
        // The load count is read 0.05 s before and 0.05 s after the retry is due, which pins each
        // delay closely.
        h.Seconds(delay - 0.05);
        EXPECT_EQ(fakes.ads->LoadCount(AdFormat::Interstitial), before);
        h.Seconds(0.1);
        EXPECT_EQ(fakes.ads->LoadCount(AdFormat::Interstitial), before + 1);
    }
    // A success resets the count; rewarded ads keep their own.
    fakes.ads->FinishLoad(AdFormat::Interstitial, true);
    // A rewarded failure just before the interstitial one. If the two shared a count, the
    // interstitial would wait 4 s and the check after 2.05 s would fail.
    fakes.ads->FinishLoad(AdFormat::Rewarded, false);
    size_t before = fakes.ads->LoadCount(AdFormat::Interstitial);
    fakes.ads->FinishLoad(AdFormat::Interstitial, false);
    h.Seconds(2.05);
    EXPECT_EQ(fakes.ads->LoadCount(AdFormat::Interstitial), before + 1);
    EXPECT_EQ(fakes.ads->LoadCount(AdFormat::Rewarded), 2u);
}

TEST_F(AdManagerTest, RewardedSuccessRunsQuarterSecondOfRealTimeAfterTheReward) {
    AdManager* m = StartedAdManager();
    int granted = 0;
    m->ShowRewardedAd([&] { ++granted; }, "unlock_car");
    EXPECT_EQ(AdManager::rewardAdsPosition, "unlock_car");
    fakes.ads->Displayed(AdFormat::Rewarded);
    engine::Time::SetTimeScale(0);
    fakes.ads->Rewarded();
    // The grant is due 0.25 s after the reward, between the checks at 0.2 and 0.3 s. The time
    // scale is 0 throughout, so a timer on game time would never fire.
    h.Seconds(0.2);
    EXPECT_EQ(granted, 0);
    h.Seconds(0.1);
    EXPECT_EQ(granted, 1);
    // The ad closes after the grant has been made, and this must not grant a second time.
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(1);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdManagerTest, RewardedAdClosedEarlyOrNotLoadedGrantsNothing) {
    AdManager* m = StartedAdManager();
    int granted = 0, failed = 0;
    m->ShowRewardedAd([&] { ++granted; }, "get_cash");
    fakes.ads->Displayed(AdFormat::Rewarded);
    // Hidden with no Rewarded before it is how an ad closed early looks.
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(1);
    EXPECT_EQ(granted, 0);

    // No load has finished since the first show, so the request fails within the call and does not
    // reach the SDK.
    m->ShowRewardedAd([&] { ++granted; }, "skip_level", [&] { ++failed; });
    m->ShowRewardedAd([&] { ++granted; }, "repair_car");  // no failure action: silent
    EXPECT_EQ(failed, 1);
    // The position is taken from the latest request, even from one that could not be shown.
    EXPECT_EQ(AdManager::rewardAdsPosition, "repair_car");
    EXPECT_EQ(fakes.ads->shows.size(), 1u);
}

TEST_F(AdManagerTest, ImpressionsCountForeverButReportOnlyTheFirstTen) {
    ReadyTracker();
    AdManager* m = StartedAdManager();
    ASSERT_EQ(UserData::current->session, 1);
    ASSERT_EQ(UserData::current->dayActive, 1);
    // One round more than the ten that are reported. Each starts with a full wait, because the
    // reward of the round before has restarted the interval.
    for (int i = 0; i < 11; ++i) {
        h.Seconds(30.1);
        m->ShowInterstitialAd([] {});
        // No Displayed notice is sent in these rounds, and the impressions are counted
        // nevertheless.
        fakes.ads->Hidden(AdFormat::Interstitial);
        fakes.ads->FinishLoad(AdFormat::Interstitial, true);
        m->ShowRewardedAd([] {}, "get_cash");
        fakes.ads->Rewarded();
        fakes.ads->Hidden(AdFormat::Rewarded);
        fakes.ads->FinishLoad(AdFormat::Rewarded, true);
    }
    EXPECT_EQ(UserData::current->adsData.interstitialImpression, 11);
    EXPECT_EQ(UserData::current->adsData.rewardedImpression, 11);
    auto& a = *fakes.analytics;
    EXPECT_EQ(a.Count("session1_fullads_10"), 1);
    EXPECT_EQ(a.Count("day1_fullads_10"), 1);
    EXPECT_EQ(a.Count("session1_rewardads_10"), 1);
    EXPECT_EQ(a.Count("day1_rewardads_10"), 1);
    // The four counts are summed, so a single eleventh event of either kind is enough to fail.
    EXPECT_EQ(a.Count("session1_fullads_11") + a.Count("day1_fullads_11") +
                  a.Count("session1_rewardads_11") + a.Count("day1_rewardads_11"),
              0);
    EXPECT_EQ(a.Count("ad_status"), 11);  // every reward is reported
}

TEST_F(AdManagerTest, LaterSessionsCountWithoutSessionEvents) {
    ReadyTracker();
    AdManager* m = StartedAdManager();
    // Changed after the start, which leaves both values at 1 for a new user.
    UserData::current->session = 2;
    UserData::current->dayActive = 3;
    h.Seconds(30.1);
    m->ShowInterstitialAd([] {});
    fakes.ads->Hidden(AdFormat::Interstitial);
    EXPECT_EQ(UserData::current->adsData.interstitialImpression, 1);
    // Looks for the common part of the names, so neither a session event nor a day event can slip
    // through.
    for (const auto& e : fakes.analytics->events)
        EXPECT_EQ(e.name.find("fullads"), std::string::npos);
}

TEST_F(AdManagerTest, RevenueAccumulatesUntilTheThresholdAndIsReported) {
    StartedAdManager();
    RemoteConfigControl::taichi_Threshold = 0.5f;
    // The cache lives in Prefs and so outlasts a run: 0.25 + 0.125 = 0.375 stays below the
    // threshold, and the next payment makes 0.5. These values are exact in binary, so the sum
    // meets the threshold without rounding error.
    engine::Prefs::SetFloat("TaichiTroasCache", 0.25f);  // left over from an earlier run
    engine::ImpressionData d{0.125, "unit", "BANNER", "net", "place"};

    fakes.ads->PayRevenue(AdFormat::Banner, d);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TaichiTroasCache"), 0.375f);
    EXPECT_EQ(fakes.analytics->Count("ad_revenue_with_threshold"), 0);

    fakes.ads->PayRevenue(AdFormat::Rewarded, d);  // exactly the threshold
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TaichiTroasCache"), 0);
    // The total holds just the two payments made here. The 0.25 left in the cache does not enter
    // it again.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Total_Revenue"), 0.25f);
    ASSERT_EQ(fakes.analytics->Count("ad_revenue_with_threshold"), 1);
    // Follows the first payment's event and comes before the second one's, as the threshold is
    // handled before the payment itself is reported.
    const auto& threshold = fakes.analytics->events[1];
    EXPECT_EQ(threshold.name, "ad_revenue_with_threshold");
    EXPECT_EQ(threshold.parameters,
              (std::vector<engine::AnalyticsParameter>{{"currency", "usd"}, {"value", 0.5}}));
    const auto& paid = fakes.analytics->events.back();
    EXPECT_EQ(paid.name, "paid_ad_impression");
    EXPECT_EQ(paid.parameters, (std::vector<engine::AnalyticsParameter>{{"ad_unit", "unit"},
                                                                        {"ad_format", "BANNER"},
                                                                        {"ad_network", "net"},
                                                                        {"currency", "usd"},
                                                                        {"value", 0.125}}));
    ASSERT_EQ(fakes.attribution->reports.size(), 2u);
    const auto& r = fakes.attribution->reports[1];
    EXPECT_EQ(r.source, "ironsource_sdk");
    // Attribution gets the currency in capitals, while the analytics events above carry it in
    // lower case.
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.revenue, 0.125);
    EXPECT_EQ(r.adRevenueNetwork, "net");
    EXPECT_EQ(r.adRevenueUnit, "unit");
    EXPECT_EQ(r.adRevenuePlacement, "place");

    fakes.ads->PayRevenue(AdFormat::Interstitial, std::nullopt);  // no record: nothing
    EXPECT_EQ(fakes.attribution->reports.size(), 2u);
}

TEST_F(AdManagerTest, BannerAppearsOneSecondAfterStartUnlessAdsWereRemoved) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        engine::Harness local;
        auto f = engine::testing::FakeServices::Install();
        UserData::isLoaded = false;
        auto* m = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        // The user data is there as soon as the component is added, and the flag must be set
        // before the first frame starts the manager.
        UserData::current->adsData.removedAds = removed;
        local.Frame();
        f.ads->FinishInitialization();
        f.ads->FinishLoad(AdFormat::Interstitial, true);
        local.Seconds(0.9);
        // 0.9 s and then 1.1 s, on either side of the one second after which the banner is due.
        EXPECT_TRUE(f.ads->bannerCalls.empty());
        local.Seconds(0.2);
        m->SetBannerVisibility(true);
        // This reports the visibility last asked for: it is true even when ads were removed and no
        // show call reaches the SDK.
        EXPECT_TRUE(m->IsBannerVisible());
        m->SetBannerVisibility(false);
        const std::string u = AdManager::BannerAdUnitId;
        // With ads removed only the hide call gets through. Otherwise the start creates and shows
        // the banner, and the two calls above add one more show and the hide.
        if (removed)
            EXPECT_EQ(f.ads->bannerCalls, (std::vector<std::string>{"hide " + u}));
        else
            EXPECT_EQ(f.ads->bannerCalls, (std::vector<std::string>{"create " + u, "show " + u,
                                                                    "show " + u, "hide " + u}));
        // Full-screen ads do not care.
        local.Seconds(30);
        m->ShowInterstitialAd([] {});
        EXPECT_EQ(f.ads->shows.size(), 1u);
    }
}

TEST_F(AdManagerTest, ListenerIsMutedWhileAnAdShowsAndFullAfterAnyAd) {
    AdManager* m = StartedAdManager();
    h.Seconds(30.1);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // Starts from a volume other than 1, which shows that the end of an ad sets full volume
        // and does not bring back the earlier value.
        engine::AudioListener::SetVolume(0.3f);
        if (format == AdFormat::Interstitial)
            m->ShowInterstitialAd([] {});
        else
            m->ShowRewardedAd([] {}, "get_diamond");
        fakes.ads->Displayed(format);
        EXPECT_EQ(engine::AudioListener::volume(), 0);
        fakes.ads->Hidden(format);
        EXPECT_EQ(engine::AudioListener::volume(), 1);
    }
}

}  // namespace
}  // namespace game::testing
