/*
 * Builds the garage screen from a five-car text catalog over faked services and checks what it
 * shows and what it charges. Build writes a fresh global profile first, then starts the ads,
 * builds the screen and runs a frame, so a test has to call it before it touches the garage. From
 * there a test shows a car, unlocks it or presses a key, and reads the result from the buttons,
 * the tiles and the profile. The profile is shared state: tests change its balances directly
 * between clicks, and the garage works from the new value. The last test needs none of this and
 * drives one tile alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "scenes/menu/GarageScreen.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Sedan owned; a car for cash (and ads), one for ads only, one with no price, one for diamonds.
const char* kCars = R"({"cars": [
  {"id": "Sedan"},
  {"id": "Cashy", "priceCash": 5000, "priceAds": 3},
  {"id": "Addy", "priceAds": 3},
  {"id": "Nothing"},
  {"id": "Gem", "priceDiamond": 50}]})";

class GarageScreenTest : public ServicesTest {
  protected:
    // The profile is filled before the screen is built, because the starting car, the locks and
    // the ad progress come from it. The defaults give a player with the Sedan and no money.
    void Build(int selected = 0, int cash = 0, int diamond = 0) {
        UserData::current = std::make_unique<UserData>();
        UserData::isLoaded = true;
        auto& p = *UserData::current;
        p.cash = cash;
        p.diamond = diamond;
        p.currentCarSelected = selected;
        p.carData.carIds = {"Sedan"};
        // One ad is already counted for Addy, which is why its button starts at "1/3" and two more
        // full ads unlock it.
        p.adsData.AddRewardedAdsCount("Addy", 1);
        ads = StartedAdManager();
        h.world().BeginBatch();
        parts = scenes::BuildGarage(catalog, {.thumbnails = false});
        h.world().EndBatch();
        garage = parts.garage;
        // Both callbacks are replaced by counters, so a test can tell a refused purchase (offers)
        // from a paid one (cashRefreshes).
        garage->openOfferCash = [this] { ++offers; };
        garage->refreshCashUI = [this] { ++cashRefreshes; };
        h.Frame();
    }
    bool CashShown() const { return garage->buttonUnlockCarCash->activeSelf(); }
    bool AdsShown() const { return garage->buttonUnlockCarAds->activeSelf(); }
    // The label has to be the button's first child. In the cash button the coin is the second.
    std::string ChildText(engine::GameObject* o) const {
        return o->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text;
    }
    // Tiles follow the catalog's order: 0 Sedan, 1 Cashy, 2 Addy, 3 Nothing, 4 Gem.
    CarUIFrame& Tile(int i) { return *garage->listCarUIFrames[size_t(i)]; }

    CarCatalog catalog = CarCatalog::FromText(kCars, "cars.json");
    scenes::GarageParts parts;
    GarageController* garage = nullptr;
    AdManager* ads = nullptr;
    int offers = 0, cashRefreshes = 0;
};

TEST_F(GarageScreenTest, UnlockButtonsFollowTheShownCarsPrices) {
    Build();
    ASSERT_EQ(garage->listCars.size(), 5u);
    ASSERT_EQ(garage->listCarUIFrames.size(), 5u);
    struct Case {
        int car;
        bool cash, ads;
        const char* text;  // of the shown button
    } cases[] = {
        {1, true, false, "5000"},  // cash wins over ads
        {2, false, true, "1/3"},   // one ad already watched
        {3, false, false, ""},     // no price at all
        {4, false, false, ""},     // diamonds have no button
        {0, false, false, ""},     // owned
    };
    // All cases run on one garage, so each also checks that the button of the car before it went
    // away: Addy straight after Cashy must hide the cash button.
    for (const Case& c : cases) {
        garage->ShowSelectedCar(c.car);
        EXPECT_EQ(CashShown(), c.cash) << c.car;
        EXPECT_EQ(AdsShown(), c.ads) << c.car;
        // The text is compared for a button that should be shown; a hidden one may keep an old
        // label.
        if (c.cash) {
            EXPECT_EQ(ChildText(garage->buttonUnlockCarCash.Get()), c.text);
        }
        if (c.ads) {
            EXPECT_EQ(ChildText(garage->buttonUnlockCarAds.Get()), c.text);
        }
        // Exactly one car is shown, and it is the chosen one.
        for (size_t i = 0; i < garage->listCars.size(); ++i)
            EXPECT_EQ(garage->listCars[i]->activeSelf(), int(i) == c.car);
        EXPECT_EQ(garage->currentCarSelected->index, c.car);
    }
    // The price and its coin are centred as one group.
    garage->ShowSelectedCar(1);
    auto& button = garage->buttonUnlockCarCash->transform();
    auto* text = button.GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    auto* icon = button.GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
    // The coin's position is taken as its middle, so half its width leads to its left edge. The
    // text's position is taken as its left edge, and its right end comes from the measured text,
    // not from the width of its box.
    float left = icon->anchoredPosition.x - icon->sizeDelta.x * 0.5f;
    float right = text->anchoredPosition.x +
                  text->gameObject().GetComponent<engine::Text>()->preferredWidth();
    // A centred group has opposite ends that cancel out: -40 and 40 add up to 0, while a group
    // shifted by 5 gives -35 + 45 = 10.
    EXPECT_NEAR(left + right, 0, 0.01);
}

TEST_F(GarageScreenTest, TilesShowOwnershipWithLockAndMaterial) {
    Build();
    EXPECT_FALSE(Tile(0).isLock);
    EXPECT_FALSE(Tile(0).lockObject->activeSelf());
    EXPECT_EQ(Tile(0).imgCarFrame->material, Tile(0).defaultMaterial);
    EXPECT_TRUE(Tile(1).isLock);
    EXPECT_TRUE(Tile(1).lockObject->activeSelf());
    EXPECT_EQ(Tile(1).imgCarFrame->material, Tile(1).grayScaleMaterial);
    EXPECT_EQ(Tile(1).imageBG->material, Tile(1).grayScaleMaterial);
    EXPECT_EQ(Tile(1).id, "Cashy");
    EXPECT_EQ(Tile(1).costCash, 5000);
    EXPECT_EQ(Tile(4).costDiamond, 50);
    // Tapping a tile shows its car.
    Tile(2).button->Press();
    EXPECT_EQ(garage->currentCarSelected->index, 2);
    EXPECT_TRUE(garage->listCars[2]->activeSelf());
    // A tap scales the tile evenly on all axes, unlike SetShown in the last test, which gives 1.1
    // by 1.25.
    EXPECT_EQ(Tile(2).transform().localScale(), Vec3(1.1f));
}

TEST_F(GarageScreenTest, CashUnlockNeedsTheFullPriceElseOpensTheOffer) {
    // One short of Cashy's 5000, so the refusal is tested right at the limit. The exact price is
    // tried next and must leave 0.
    Build(1, 4999);
    // The argument picks the currency: 0 is cash here, and the tests below use 1 for diamonds and
    // 2 for ads.
    garage->OnClickUnlockCar(0);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(UserData::current->cash, 4999);
    EXPECT_TRUE(Tile(1).isLock);

    UserData::current->cash = 5000;
    garage->OnClickUnlockCar(0);
    EXPECT_EQ(UserData::current->cash, 0);
    EXPECT_EQ(cashRefreshes, 1);
    EXPECT_FALSE(Tile(1).isLock);
    EXPECT_FALSE(CashShown());
    EXPECT_EQ(UserData::current->carData.currentCarShownIndex, 1);
    // A reference, not a copy, so the count below sees the list as it is after the second unlock.
    const auto& owned = UserData::current->carData.carIds;
    EXPECT_NE(std::find(owned.begin(), owned.end(), "Cashy"), owned.end());
    // Unlocking again is harmless.
    garage->UnlockCarInternal(0);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "Cashy"), 1);
}

TEST_F(GarageScreenTest, AdUnlockCountsOnlyCompletedAdsAndKeepsTheCounter) {
    Build(2);
    // Plays one ad in the order the service reports it: loaded, clicked, rewarded if watched to
    // the end, then hidden. Leaving out the reward stands for closing early. The second afterwards
    // gives the garage time to act on the result.
    auto watch = [&](bool toTheEnd) {
        fakes.ads->FinishLoad(engine::AdFormat::Rewarded, true);
        garage->OnClickUnlockCar(2);
        if (toTheEnd) fakes.ads->Rewarded();
        fakes.ads->Hidden(engine::AdFormat::Rewarded);
        h.Seconds(1);
    };
    watch(false);  // closed early: no reward, no progress
    EXPECT_EQ(UserData::current->adsData.GetRewardedAdsCount("Addy"), 1);
    EXPECT_EQ(ChildText(garage->buttonUnlockCarAds.Get()), "1/3");
    watch(true);
    EXPECT_EQ(UserData::current->adsData.GetRewardedAdsCount("Addy"), 2);
    EXPECT_EQ(ChildText(garage->buttonUnlockCarAds.Get()), "2/3");
    EXPECT_TRUE(Tile(2).isLock);
    watch(true);
    EXPECT_FALSE(Tile(2).isLock);
    EXPECT_FALSE(AdsShown());
    // The unlock leaves the counter at 3; it is neither cleared nor spent.
    EXPECT_EQ(UserData::current->adsData.GetRewardedAdsCount("Addy"), 3);
}

TEST_F(GarageScreenTest, DiamondUnlockDebitsOnlyWhenThereAreEnough) {
    Build(4, 0, 49);
    garage->OnClickUnlockCar(1);
    EXPECT_EQ(UserData::current->diamond, 49);
    EXPECT_TRUE(Tile(4).isLock);
    // 60 less the price of 50 leaves 10, so the price is taken off and not the whole balance.
    UserData::current->diamond = 60;
    garage->OnClickUnlockCar(1);
    EXPECT_EQ(UserData::current->diamond, 10);
    EXPECT_FALSE(Tile(4).isLock);
    garage->OnClickUnlockCar(7);  // an unknown currency does nothing
    EXPECT_EQ(UserData::current->diamond, 10);
}

TEST_F(GarageScreenTest, StartsOnTheStoredCarEvenWhenLockedAndFallsBackWhenItIsGone) {
    // Car 1 is selected but not owned: the garage must still open on it, with its cash button
    // showing.
    Build(1);
    EXPECT_TRUE(garage->listCars[1]->activeSelf());
    EXPECT_TRUE(CashShown());
    // No car has index 42 in a roster of five, so the garage falls back to car 0.
    garage->ShowSelectedCar(42);
    EXPECT_EQ(garage->currentCarSelected->index, 0);
    // Another screen granted a car: its tile unlocks, the profile is the caller's business.
    garage->UnlockCarExternal(3);
    EXPECT_FALSE(Tile(3).isLock);
}

TEST_F(GarageScreenTest, PreviewCarsAreStillDisplaysAndLoseTheirLooseParts) {
    Build();
    auto* car = garage->listCars[0]->GetComponent<engine::CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(car->engineRunning);
    Vec3 before = garage->listCars[0]->transform().position();
    h.Seconds(1.5);
    // Compared exactly, not nearly: a display car mustn't sink or roll even slightly over the 1.5
    // seconds.
    EXPECT_EQ(garage->listCars[0]->transform().position(), before);
    EXPECT_FLOAT_EQ(garage->listCars[0]->GetComponent<engine::Rigidbody>()->drag, 100);
}

TEST_F(GarageScreenTest, ArrowKeysStepThroughTheRosterWithinItsEnds) {
    // The input system is added before the screen is built, and key presses reach the garage
    // through it.
    h.engine().System<engine::InputSystem>();
    Build();
    // Held for one frame and released for one, so that two calls in a row count as two presses.
    auto press = [&](engine::KeyCode key) {
        engine::Input::SimulateKey(key, true);
        h.Frame();
        engine::Input::SimulateKey(key, false);
        h.Frame();
    };
    press(engine::KeyCode::LeftArrow);
    EXPECT_EQ(garage->currentCarSelected->index, 0);
    press(engine::KeyCode::RightArrow);
    press(engine::KeyCode::RightArrow);
    EXPECT_EQ(garage->currentCarSelected->index, 2);
    EXPECT_TRUE(garage->listCars[2]->activeSelf());
    // Five steps from car 2 would reach 7; the selection has to stop at 4, the last car, without
    // wrapping round.
    for (int i = 0; i < 5; ++i) press(engine::KeyCode::RightArrow);
    EXPECT_EQ(garage->currentCarSelected->index, 4);
    // Simulated keys are global state and would carry over into the next test.
    engine::Input::Reset();
}

TEST(CarUIFrameTest, ShownScaleIsSetAtOnceOrTweened) {
    engine::Harness h;
    auto* frame = engine::GameObject::Create("tile")->AddComponent<CarUIFrame>();
    // The second argument asks for a tween. With false the scale must be there at once, as no
    // frame runs before the check.
    frame->SetShown(true, false);
    EXPECT_EQ(frame->transform().localScale(), Vec3(1.1f, 1.25f, 1));
    frame->SetShown(false, true);
    h.Seconds(0.3);
    EXPECT_NEAR(frame->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(frame->transform().localScale().y, 1, 1e-4);
    frame->SetShown(true, true);
    h.Seconds(0.5);
    EXPECT_NEAR(frame->transform().localScale().y, 1.25f, 1e-3);
}

}  // namespace
}  // namespace game::testing
