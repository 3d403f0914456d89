/*
 * Checks how the shop scales its strip, trades diamonds for cash and decides on an ad when it
 * closes. The first test calls the scale function alone; the others load the real menu, drive the
 * controller or a button, and read back the static profile, the labels and the fake services.
 * Starting balances are set before Open() so that the menu is built from them.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/IAPPack.h"
#include "game/menu/MenuToast.h"
#include "game/ui/ToggleButton.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

using Table = std::vector<ShopUIController::AspectScalation>;

// An aspect between two entries gets a scale in proportion: 1.25 lies halfway from 1.0 to 1.5, so
// 0.8 and 1.0 blend to 0.9. Outside the table the nearest end entry holds and nothing is
// extrapolated.
TEST(ShopStripScale, BlendsBetweenTheEntriesAroundTheAspect) {
    const Table table = {{1.0f, 0.8f}, {1.5f, 1.0f}, {2.0f, 1.2f}};
    const std::pair<float, float> cases[] = {
        {0.5f, 0.8f},                                              // below the first entry
        {1.0f, 0.8f},                                              // exactly on one
        {1.5f, 1.0f}, {1.25f, 0.9f}, {1.75f, 1.1f}, {3.0f, 1.2f},  // above the last
    };
    for (auto [aspect, scale] : cases)
        EXPECT_NEAR(ShopUIController::ScaleForAspect(table, aspect), scale, 1e-5f) << aspect;
    EXPECT_FLOAT_EQ(ShopUIController::ScaleForAspect({}, 1.3f), 1);
}

// Both helpers dereference what they find, so Open() has to run first. Shop() searches again on
// each call, inactive objects included, and so finds the new controller after a scene reload.
class ShopTest : public MenuTest {
  protected:
    ShopUIController& Shop() { return *engine::FindFirstObjectByType<ShopUIController>(true); }
    MenuToast& Toast() { return *MainMenuManager::Instance->toast; }
};

TEST_F(ShopTest, CashPacksNeedTheirPriceInDiamonds) {
    Profile([](UserData& u) {
        u.diamond = 79;
        u.cash = 100;
    });
    MainMenuManager& m = Open();
    Shop().PurchaseCash1();
    EXPECT_EQ(Toast().message(), "Not enough diamonds!");
    EXPECT_TRUE(Toast().IsShowing() || Toast().gameObject().activeSelf());
    EXPECT_EQ(UserData::current->diamond, 79);
    EXPECT_EQ(UserData::current->cash, 100);
    Shop().PurchaseCash3();
    EXPECT_EQ(Toast().message(), "Not enough diamonds");

    // The exact price is enough: 80 - 80 leaves 0, and the pack adds 4400 to the 100 already
    // there, which the label shortens to 4.5K.
    UserData::current->diamond = 80;
    Shop().PurchaseCash1();
    EXPECT_EQ(UserData::current->diamond, 0);
    EXPECT_EQ(UserData::current->cash, 4500);
    EXPECT_EQ(Label(m.textCash), "4.5K");
    EXPECT_EQ(Label(m.textDiamond), "0");
    h.Seconds(3);
    EXPECT_FALSE(Toast().gameObject().activeSelf());  // a short message goes by itself
}

TEST_F(ShopTest, DiamondPacksRemoveAdsAndStoreTilesThatGrantNothing) {
    MainMenuManager& m = Open();
    Shop().Show();  // its tiles wake with it
    Shop().PurchaseDiamond1();
    EXPECT_EQ(UserData::current->diamond, 350);
    EXPECT_EQ(Label(m.textDiamond), "350");

    auto packs = engine::FindObjectsByType<IAPPack>(true);
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[0]->textPrice->text, "0.99");
    packs[0]->OnPurchaseClick();  // no store yet: the hint says so
    EXPECT_TRUE(m.isShowingHint);
    EXPECT_EQ(m.tempText->GetComponent<engine::Text>()->text, "Coming Soon!");
    EXPECT_EQ(UserData::current->diamond, 350);

    // The banner is switched on first, so that finding it hidden afterwards is the work of
    // RemoveAds().
    AdManager::Instance()->SetBannerVisibility(true);
    Shop().RemoveAds();
    EXPECT_TRUE(UserData::current->adsData.removedAds);
    EXPECT_FALSE(AdManager::Instance()->IsBannerVisible());

    // The tile looks bought at once, and in the next menu: greyed out, words and all, no price.
    auto bought = [] {
        auto* removeAds = engine::FindFirstObjectByType<RemoveAdsIAPPack>(true);
        ASSERT_NE(removeAds, nullptr);
        for (auto* g : removeAds->gameObject().GetComponentsInChildren<engine::Graphic>(true))
            EXPECT_EQ(g->material, removeAds->grayScaleMaterial) << g->gameObject().name;
        EXPECT_FALSE(removeAds->transform().GetChild(0)->gameObject().activeSelf());
    };
    bought();
    // The profile stays in memory over the reload, so the new scene's tile has to take its bought
    // look from there.
    h.engine().scenes().LoadNow(scenes::kMenuScene);
    Shop().Show();
    bought();
}

TEST_F(ShopTest, OpensOnTheRewardTabAndClosesWithoutAnAdForANewPlayer) {
    Profile([](UserData& u) {
        u.session = 1;
        u.levelTrack = 1;
    });
    Open();
    // Waiting out the interval rules it out as the reason why the first close shows no ad.
    h.Seconds(31);  // past the first ad interval
    ShopUIController& shop = Shop();
    shop.Show();
    shop.ClickDiamond();
    h.Seconds(0.3);
    EXPECT_NEAR(shop.scrollContent->anchoredPosition.x, -shop.scrollSizeDeltaCanvasSize, 1e-3f);
    // No time passes between this call and the checks, so reopening has to reset the tab and the
    // strip at once instead of sliding back.
    shop.Show();
    EXPECT_TRUE(shop.rewardToggleButton->selected());
    EXPECT_FALSE(shop.diamondToggleButton->selected());
    EXPECT_EQ(shop.scrollContent->anchoredPosition.x, 0);

    shop.Hide();
    h.Seconds(0.5);
    EXPECT_FALSE(shop.IsActive());
    EXPECT_TRUE(fakes.ads->shows.empty());
    EXPECT_EQ(fakes.analytics->Count("exit_shop"), 0);

    UserData::current->levelTrack = 2;  // no longer new: the close asks for an ad
    shop.Show();
    shop.Hide();
    EXPECT_EQ(fakes.ads->shows.size(), 1u);
    fakes.ads->Displayed(AdFormat::Interstitial);
    fakes.ads->Hidden(AdFormat::Interstitial);
    h.Seconds(0.5);
    EXPECT_FALSE(shop.IsActive());
}

TEST_F(ShopTest, CashOfferPaysForAnEarnedAdAndStaysOpen) {
    MainMenuManager& m = Open();
    // Press() searches active objects, so the popup must be shown before its button can be found.
    m.popupOfferCash->SetActive(true);
    Press("ButtonWatch");
    EarnReward();
    EXPECT_EQ(UserData::current->cash, 2000);
    EXPECT_EQ(Label(m.textCash), "2K");
    EXPECT_TRUE(m.popupOfferCash->activeSelf());
}

}  // namespace
}  // namespace game::testing
