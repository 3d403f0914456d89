/*
 * Drives a simulated ad network through loading, showing, closing and banner refresh, and checks
 * which notifications come out and in what order. Watched subscribes to three ad formats and
 * appends a word per event to a string; Take returns that string and empties it, so each check
 * covers just the events since the previous Take. Time is moved on through the Harness, and a
 * network needs a valid key, Initialize and a short wait before its loads can succeed. The last
 * tests cover the settings parser and the shortening of identifiers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TestHarness.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace engine {
namespace {

// The tests count on 86 characters passing as a valid key; "short" leaves the network off.
const std::string kKey(86, 'k');

// A network with its notifications written down in order.
struct Watched {
    // Subscribing here, before the caller runs Initialize, is what lets "init" be recorded. The
    // lambdas hold this, so a Watched has to stay where it was built: a copy or move would leave
    // them writing to the old object.
    explicit Watched(AdNetworkSettings s = {}) : net(s) {
        net.SetSdkKey(kKey);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            auto& e = net.Events(f);
            std::string n = f == AdFormat::Interstitial ? "i."
                            : f == AdFormat::Rewarded   ? "r."
                                                        : "b.";
            // n is copied into each lambda because it dies at the end of the loop pass, long
            // before the events fire.
            subs.push_back(e.loaded.Subscribe([=, this](const AdInfo&) { seen += n + "loaded "; }));
            subs.push_back(e.loadFailed.Subscribe(
                [=, this](const std::string&, const AdError&) { seen += n + "nofill "; }));
            subs.push_back(
                e.displayed.Subscribe([=, this](const AdInfo&) { seen += n + "shown "; }));
            subs.push_back(e.displayFailed.Subscribe(
                [=, this](const AdInfo&, const AdError&) { seen += n + "showfailed "; }));
            subs.push_back(e.hidden.Subscribe([=, this](const AdInfo&) { seen += n + "hidden "; }));
            subs.push_back(e.rewardReceived.Subscribe(
                [=, this](const AdInfo&, const AdReward&) { seen += n + "reward "; }));
            subs.push_back(
                e.revenuePaid.Subscribe([=, this](const std::optional<ImpressionData>& d) {
                    seen += n + "paid ";
                    // An event without impression data still counts as paid but adds no revenue.
                    revenue += d ? d->revenue : 0;
                }));
        }
        subs.push_back(net.initialized.Subscribe([this] { seen += "init "; }));
    }
    std::string Take() { return std::exchange(seen, ""); }

    SimulatedAdNetwork net;
    // Declared after net, so the subscriptions are destroyed before the network that they listen
    // to.
    std::vector<Subscription> subs;
    std::string seen;
    double revenue = 0;
};

TEST(SimulatedAdNetwork, HeadlessAdsRunTheirCourseOnRealTime) {
    Harness h;
    h.engine().clock().timeScale = 0;  // real time drives the network, not game time
    AdNetworkSettings s;
    s.loadDelay = 1;
    s.revenuePerImpression = 0.01;
    Watched w(s);
    w.net.Initialize();
    h.Seconds(0.3);
    EXPECT_EQ(w.Take(), "init ");

    w.net.Load(AdFormat::Interstitial, "a");
    w.net.Load(AdFormat::Rewarded, "b");
    // With a delay of 1 s nothing may be ready at 0.9 s; at 1.1 s both ads are in, in the order
    // they were requested.
    h.Seconds(0.9);
    EXPECT_FALSE(w.net.IsReady(AdFormat::Interstitial, "a"));
    h.Seconds(0.2);
    EXPECT_EQ(w.Take(), "i.loaded r.loaded ");
    EXPECT_TRUE(w.net.IsReady(AdFormat::Interstitial, "a"));

    w.net.Show(AdFormat::Interstitial, "a");
    // Shown and paid are sent inside Show itself, with no frame in between, and showing uses up
    // the loaded ad.
    EXPECT_EQ(w.Take(), "i.shown i.paid ");
    EXPECT_FALSE(w.net.IsReady(AdFormat::Interstitial, "a"));
    h.Seconds(s.interstitialCloseAfter + 0.1);
    EXPECT_EQ(w.Take(), "i.hidden ");

    w.net.Show(AdFormat::Rewarded, "b");
    // Stops 0.1 s before the end of the ad, then goes 0.1 s past it, to pin the reward to the end
    // and before hidden.
    h.Seconds(s.rewardedSeconds - 0.1);
    EXPECT_EQ(w.Take(), "r.shown r.paid ");
    h.Seconds(0.2);
    EXPECT_EQ(w.Take(), "r.reward r.hidden ");
    // Two impressions at 0.01 each.
    EXPECT_DOUBLE_EQ(w.revenue, 0.02);
}

TEST(SimulatedAdNetwork, UnfilledLoadsAndFailedShowsAreReported) {
    Harness h;
    AdNetworkSettings s;
    s.fillRate = 0;
    Watched empty(s);
    // Watched takes its settings by value, so changing s here leaves the first network with its
    // fill rate of 0.
    s.fillRate = 1;
    s.displayFailureRate = 1;
    Watched failing(s);
    for (Watched* w : {&empty, &failing}) w->net.Initialize();
    h.Seconds(0.3);
    empty.Take();
    failing.Take();

    empty.net.Load(AdFormat::Interstitial, "a");
    failing.net.Load(AdFormat::Interstitial, "a");
    h.Seconds(s.loadDelay + 0.1);
    EXPECT_EQ(empty.Take(), "i.nofill ");
    EXPECT_EQ(failing.Take(), "i.loaded ");

    empty.net.Show(AdFormat::Interstitial, "a");  // nothing loaded
    // The load succeeded, so this failure comes from the display failure rate of 1. The ad is used
    // up all the same, as the last check shows.
    failing.net.Show(AdFormat::Interstitial, "a");
    h.Frame();
    EXPECT_EQ(empty.Take(), "i.showfailed ");
    EXPECT_EQ(failing.Take(), "i.showfailed ");
    EXPECT_FALSE(failing.net.IsReady(AdFormat::Interstitial, "a"));
}

TEST(SimulatedAdNetwork, PlayerClosesRewardedAdEarlyAndForfeitsTheReward) {
    Harness h;
    Watched w;
    // In interactive mode an ad waits for Close; the headless interstitial in the first test hides
    // by itself.
    w.net.SetInteractive(true);
    w.net.Initialize();
    h.Seconds(0.3);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) w.net.Load(f, "u");
    h.Seconds(1.1);
    w.Take();

    w.net.Show(AdFormat::Interstitial, "u");
    h.Seconds(1);
    w.net.Close();  // too early: the close button is not there yet
    // The ad has now been up 1 s longer than interstitialCloseAfter and has still not hidden
    // itself.
    h.Seconds(w.net.settings().interstitialCloseAfter);
    EXPECT_EQ(w.Take(), "i.shown i.paid ");
    w.net.Close();
    EXPECT_EQ(w.Take(), "i.hidden ");

    w.net.Show(AdFormat::Rewarded, "u");
    h.Seconds(3);
    w.net.Close();
    // Twenty more seconds give a late reward the chance to show up; closing at 3 s must have
    // cancelled it.
    h.Seconds(20);
    EXPECT_EQ(w.Take(), "r.shown r.paid r.hidden ");
}

TEST(SimulatedAdNetwork, VisibleBannerPaysPerImpressionAndRefreshes) {
    Harness h;
    Watched w;
    w.net.Initialize();
    h.Seconds(0.3);
    w.net.CreateBanner("ban", BannerPosition::BottomCenter);
    w.net.ShowBanner("ban");
    h.Seconds(1.1);
    // No Load is called for a banner: creating and showing it is enough to get it loaded and paid.
    EXPECT_EQ(w.Take(), "init b.loaded b.paid ");
    EXPECT_TRUE(w.net.BannerVisible());
    h.Seconds(w.net.settings().bannerRefreshSeconds);
    EXPECT_EQ(w.Take(), "b.paid ");
    w.net.HideBanner("ban");
    h.Seconds(w.net.settings().bannerRefreshSeconds * 2);
    EXPECT_EQ(w.Take(), "");
}

TEST(SimulatedAdNetwork, AnInvalidKeyKeepsAdsOff) {
    Harness h;
    Watched w;
    // Replaces the valid key set by Watched's constructor, and must come before Initialize.
    w.net.SetSdkKey("short");
    w.net.Initialize();
    h.Seconds(1);
    EXPECT_FALSE(w.net.IsInitialized());
    w.net.Load(AdFormat::Interstitial, "a");
    h.Frame();
    EXPECT_EQ(w.Take(), "i.nofill ");
}

TEST(AdNetworkSettings, ParsesCommandLineItems) {
    struct Case {
        std::vector<std::string> items;
        bool ok;
    };
    // Each bad list breaks one rule: fill above 1, fail below 0, a delay that is no number, an
    // unknown name, an item without a value, a seed with a fraction.
    const Case cases[] = {
        {{"fill=0.5", "delay=2", "fail=0.1", "revenue=0.02", "seed=7"}, true},
        {{"fill=1.5"}, false},
        {{"fail=-0.1"}, false},
        {{"delay=soon"}, false},
        {{"color=red"}, false},
        {{"fill"}, false},
        {{"seed=1.5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.front());
        AdNetworkSettings s;
        std::string error;
        EXPECT_EQ(ParseAdNetworkSettings(c.items, s, error), c.ok);
        // The error text must be filled exactly when parsing fails.
        EXPECT_EQ(error.empty(), c.ok);
    }
    AdNetworkSettings s;
    std::string error;
    ASSERT_TRUE(
        ParseAdNetworkSettings({"fill=0.5", "delay=2", "fail=0.1", "revenue=0.02"}, s, error));
    EXPECT_EQ(s.fillRate, 0.5);
    EXPECT_EQ(s.loadDelay, 2);
    EXPECT_EQ(s.displayFailureRate, 0.1);
    EXPECT_EQ(s.revenuePerImpression, 0.02);
}

TEST(AdIdentifiers, AreNeverShownWhole) {
    const std::string key(86, 'Z');
    std::string shown = RedactIdentifier(key);
    // The first eight characters must not appear in the result, while the length may, as "(86)".
    EXPECT_EQ(shown.find(key.substr(0, 8)), std::string::npos);
    EXPECT_NE(shown.find("(86)"), std::string::npos);
    EXPECT_EQ(RedactIdentifier("0a1b2c3d4e5f6a7b").find("0a1b2c3d"), std::string::npos);
}

}  // namespace
}  // namespace engine
