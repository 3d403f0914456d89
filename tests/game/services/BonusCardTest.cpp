// The ad manager over the client of a build without an ad network: rewarded placements pay
// after the bonus card with play paused, through the same counters and events as an ad, and
// nothing else is ever shown.
#include "engine/core/Time.h"
#include "engine/sdk/BonusCardAds.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

class BonusCardTest : public ServicesTest {
  protected:
    AdManager* Started() {
        auto client = std::make_unique<engine::BonusCardAds>(2.0);
        client->describe = [](const std::string& p) { return "gives " + p; };
        cards = client.get();
        engine::AdMediation::Install(std::move(client));
        ReadyTracker();
        auto* m = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        h.Frames(3);  // initialised, loads answered
        return m;
    }
    engine::BonusCardAds* cards = nullptr;
};

TEST_F(BonusCardTest, RewardIsPaidAfterTheCardWithPlayPausedAndCountedLikeAnAd) {
    AdManager* m = Started();
    int granted = 0;
    m->ShowRewardedAd([&] { ++granted; }, "skip_level");
    ASSERT_TRUE(cards->Showing());
    EXPECT_EQ(cards->Showing()->text, "gives skip_level");
    EXPECT_EQ(engine::Time::timeScale(), 0);  // play holds still
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    h.Seconds(1.5);
    EXPECT_EQ(granted, 0);
    h.Seconds(1.0);  // card over, then the quarter second of an earned reward
    EXPECT_FALSE(cards->Showing());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(UserData::current->adsData.rewardedImpression, 1);
    EXPECT_EQ(fakes.analytics->Count("ad_status"), 1);
    EXPECT_EQ(fakes.analytics->Count("session1_rewardads_1"), 1);
    // No ad network: no revenue is reported.
    EXPECT_EQ(fakes.analytics->Count("paid_ad_impression"), 0);
    EXPECT_TRUE(fakes.attribution->reports.empty());

    // The offer is there again at once.
    m->ShowRewardedAd([&] { ++granted; }, "repair_car");
    h.Seconds(2.5);
    EXPECT_EQ(granted, 2);
}

TEST_F(BonusCardTest, InterstitialsAndTheBannerNeverShowAndBreaksGoStraightOn) {
    AdManager* m = Started();
    m->SetBannerVisibility(true);
    h.Seconds(200);  // past the opening interval and every load retry so far
    int closed = 0, failed = 0;
    m->ShowInterstitialAd([&] { ++closed; }, {}, [&] { ++failed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 1);  // no fill
    EXPECT_FALSE(cards->Showing());
    EXPECT_EQ(UserData::current->adsData.interstitialImpression, 0);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(BonusCardTest, APausedGameStaysPausedAfterTheCard) {
    AdManager* m = Started();
    engine::Time::SetTimeScale(0);
    m->ShowRewardedAd([] {}, "x2_daily_reward");
    h.Seconds(3);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game::testing
