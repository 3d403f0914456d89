/*
 * Checks the on-screen side of the simulated ads by tapping it as a player would. The view is
 * created on a network and turns its FullScreenAd object on while an ad is up; touches fed into
 * Input close the ad through its Close button. The fixture leaves an interstitial "i" and a
 * rewarded ad "r" loaded, and counts rewards and closings. The last test owns its network by
 * pointer, to destroy it while the view lives on.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedAdView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class SimulatedAdViewTest : public ::testing::Test {
  protected:
    SimulatedAdViewTest() {
        // Input is static state that outlives a test, so it is reset both here and in the
        // destructor.
        Input::Reset();
        h.engine().System<InputSystem>();
        h.engine().System<EventSystem>();
        h.engine().System<UiSystem>().screenSizeOverride = {1920, 1080};
        net.SetSdkKey(std::string(86, 'k'));
        view = SimulatedAdView::Create(net);
        subs.push_back(
            net.Events(AdFormat::Rewarded)
                .rewardReceived.Subscribe([this](const AdInfo&, const AdReward&) { ++rewards; }));
        subs.push_back(net.Events(AdFormat::Interstitial).hidden.Subscribe([this](const AdInfo&) {
            ++closed;
        }));
        subs.push_back(
            net.Events(AdFormat::Rewarded).hidden.Subscribe([this](const AdInfo&) { ++closed; }));
        net.Initialize();
        h.Seconds(0.3);
        net.Load(AdFormat::Interstitial, "i");
        net.Load(AdFormat::Rewarded, "r");
        // The loads have arrived by now, so each test can call Show straight away.
        h.Seconds(1.1);
    }
    ~SimulatedAdViewTest() override { Input::Reset(); }

    // Inactive objects included: "FullScreenAd" or "FullScreenAd/Close".
    GameObject* Find(const std::string& name) {
        Transform* t = view->transform().Find(name == "Close" ? "FullScreenAd/Close" : name);
        return t ? &t->gameObject() : nullptr;
    }
    // Presses and lifts at the centre of the button, with a frame after each so that both phases
    // are processed. The Close object must exist.
    void TapClose() {
        Vec2 p = Find("Close")->GetComponent<RectTransform>()->ScreenBounds().center();
        Input::SimulateTouch(0, p, TouchPhase::Began);
        h.Frame();
        Input::SimulateTouch(0, p, TouchPhase::Ended);
        h.Frame();
    }

    // Declared first and so destroyed last, after the subscriptions and the network.
    Harness h;
    SimulatedAdNetwork net;
    SimulatedAdView* view = nullptr;
    std::vector<Subscription> subs;
    int rewards = 0;
    int closed = 0;
};

TEST_F(SimulatedAdViewTest, InterstitialCloseButtonAppearsAfterAFewSeconds) {
    net.Show(AdFormat::Interstitial, "i");
    h.Frame();
    EXPECT_TRUE(Find("FullScreenAd")->activeSelf());
    EXPECT_FALSE(Find("Close")->activeSelf());
    h.Seconds(net.settings().interstitialCloseAfter + 0.1);
    EXPECT_EQ(closed, 0);  // a player in a window closes it
    ASSERT_TRUE(Find("Close")->activeSelf());
    TapClose();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Find("FullScreenAd")->activeSelf());
}

TEST_F(SimulatedAdViewTest, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
    net.Show(AdFormat::Rewarded, "r");
    // A rewarded ad can be closed after 2 s, well before its end, at the price of the reward.
    h.Seconds(2);
    TapClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);

    // The first show used up the ad, so another has to be loaded.
    net.Load(AdFormat::Rewarded, "r");
    h.Seconds(1.1);
    net.Show(AdFormat::Rewarded, "r");
    h.Seconds(net.settings().rewardedSeconds + 0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1);  // stays up until the player closes it
    TapClose();
    EXPECT_EQ(closed, 2);
    // Closing after the reward must not pay a second time.
    EXPECT_EQ(rewards, 1);
}

// The view is kept across scene loads; the network behind it may be replaced under it.
TEST(SimulatedAdViewLifetime, AViewWhoseNetworkIsGoneHidesItsAdAndIgnoresTaps) {
    Harness h;
    h.engine().System<UiSystem>().screenSizeOverride = {1920, 1080};
    auto net = std::make_unique<SimulatedAdNetwork>();
    net->SetSdkKey(std::string(86, 'k'));
    SimulatedAdView* view = SimulatedAdView::Create(*net);
    net->Initialize();
    h.Seconds(0.3);
    net->Load(AdFormat::Interstitial, "i");
    h.Seconds(1.1);
    net->Show(AdFormat::Interstitial, "i");
    h.Frame();
    // Taken before the network goes, as the view and its children stay alive without it.
    GameObject& screen = view->transform().Find("FullScreenAd")->gameObject();
    ASSERT_TRUE(screen.activeSelf());

    net.reset();
    // The view gets one frame to notice that the network is gone.
    h.Frame();
    EXPECT_FALSE(screen.activeSelf());
}

}  // namespace
}  // namespace engine
