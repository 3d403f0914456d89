/*
 * Drives the seven-day reward calendar through the real menu: a test prepares the profile, opens
 * the menu, shows the popup and claims with ReceiveReward. The argument is the multiplier: 1 pays
 * at once, while 2 pays only after a rewarded ad has been earned. The state that ties it together
 * is tempData.receiveRewardIndex, the zero-based index of the last day taken, so 2 means day 4 is
 * next and 6 means the week is done. The profile has to be set before Open for the menu to start
 * from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/DailyBonusFrame.h"
#include "game/menu/GarageController.h"
#include "game/profile/Balance.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

class DailyRewardPopupTest : public MenuTest {
  protected:
    DailyRewardPopup& Popup() { return *MainMenuManager::Instance->popupDailyReward; }
    // Draws the week as one character per day: x is ticked, o is the day on offer, a dot is still
    // to come. A day both ticked and on offer gives a question mark, which matches none of the
    // expected strings, so that contradiction fails the test.
    std::string Ticks() {
        std::string s;
        for (auto& f : Popup().frames)
            s += f->check ? (f->selected ? "?" : "x") : (f->selected ? "o" : ".");
        return s;
    }
    // True only with both buttons showing, so a false result does not tell which one is hidden;
    // the finished-calendar test checks them one by one.
    bool Buttons() {
        return Popup().buttonClaim->gameObject().activeSelf() &&
               Popup().buttonOffer->gameObject().activeSelf();
    }
    static bool TileLocked(int i) {
        return GarageController::Instance->listCarUIFrames[size_t(i)]->isLock;
    }
};

TEST_F(DailyRewardPopupTest, RewardTableByDay) {
    struct Row {
        int day, cash, diamond;
        const char* car;
        int carIndex;
    };
    // The row order matters because carIndex carries over: day 4 sets it to 9, days 5 and 6 leave
    // it there, day 7 sets 12, and days 8 and 0, outside the week, pay nothing and keep 12.
    const Row rows[] = {{1, 1000, 0, "", 0},       {2, 0, 50, "", 0},   {3, 2500, 0, "", 0},
                        {4, 0, 100, "Camacho", 9}, {5, 5000, 0, "", 9}, {6, 0, 150, "", 9},
                        {7, 0, 150, "Assyri", 12}, {8, 0, 0, "", 12},   {0, 0, 0, "", 12}};
    Open();
    DailyRewardPopup& p = Popup();
    for (const Row& r : rows) {
        // Starting from values no row expects proves that GetRewards writes all three outputs,
        // even when the reward is zero or no car.
        int cash = -1, diamond = -1;
        std::string car = "x";
        p.GetRewards(r.day, cash, diamond, car);
        EXPECT_EQ(cash, r.cash) << r.day;
        EXPECT_EQ(diamond, r.diamond) << r.day;
        EXPECT_EQ(car, r.car) << r.day;
        EXPECT_EQ(p.carIndex, r.carIndex) << r.day;  // only car days change it
    }
}

TEST_F(DailyRewardPopupTest, FreshProfileClaimsDayOneOncePerDay) {
    MainMenuManager& m = Open();
    Popup().Show();
    EXPECT_EQ(Ticks(), "o......");
    EXPECT_TRUE(Buttons());
    auto* cashGroup = Popup().buttonOffer->GetChild(2);
    EXPECT_TRUE(cashGroup->gameObject().activeSelf());
    EXPECT_EQ(cashGroup->GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "2000");

    Popup().ReceiveReward(1);
    Popup().ReceiveReward(1);  // pressed again while it fades out: still one claim
    EXPECT_EQ(UserData::current->cash, 1000);
    EXPECT_EQ(UserData::current->tempData.receiveRewardIndex, 0);
    EXPECT_EQ(Label(m.textCash), "1K");
    EXPECT_FALSE(TileLocked(0));  // no car today: the first car, owned from the start
    EXPECT_FALSE(Popup().dailyRewardButtonWarningObject->activeSelf());
    h.Seconds(0.5);
    EXPECT_FALSE(Popup().IsActive());

    Popup().Show();  // same day: ticks only
    EXPECT_EQ(Ticks(), "x......");
    EXPECT_FALSE(Buttons());
    EXPECT_FALSE(UserData::current->tempData.IsDailyRewardAvailable());
}

TEST_F(DailyRewardPopupTest, DoubledCarDayPaysTwiceButTheCarOnce) {
    Profile([](UserData& u) { u.tempData.receiveRewardIndex = 2; });
    Open();
    Popup().Show();
    EXPECT_EQ(Ticks(), "xxxo...");
    auto* diamondGroup = Popup().buttonOffer->GetChild(3);
    EXPECT_FALSE(Popup().buttonOffer->GetChild(2)->gameObject().activeSelf());
    EXPECT_EQ(diamondGroup->GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "200");

    EXPECT_TRUE(TileLocked(9));
    Popup().ReceiveReward(2);
    EXPECT_EQ(UserData::current->diamond, 0);  // nothing before the ad pays out
    EarnReward();
    const UserData& u = *UserData::current;
    EXPECT_EQ(u.diamond, 200);
    // The multiplier applies to the 100 diamonds, giving 200, but the car id must be added to the
    // profile a single time.
    EXPECT_EQ(std::count(u.carData.carIds.begin(), u.carData.carIds.end(), "Camacho"), 1);
    EXPECT_FALSE(TileLocked(9));  // the garage shows it unlocked at once
    EXPECT_EQ(u.tempData.receiveRewardIndex, 3);
}

TEST_F(DailyRewardPopupTest, AdNotEarnedLeavesTheDayClaimable) {
    Profile([](UserData& u) { u.tempData.receiveRewardIndex = 0; });  // day 2 next
    Open();
    Popup().Show();
    EXPECT_EQ(Popup()
                  .buttonOffer->GetChild(3)
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              "100");
    Popup().ReceiveReward(2);
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.5);
    EXPECT_EQ(UserData::current->diamond, 0);
    EXPECT_TRUE(UserData::current->tempData.IsDailyRewardAvailable());
    EXPECT_TRUE(Popup().IsActive());

    // The plain claim still works; a doubling ad that pays out after it adds nothing more.
    fakes.ads->FinishLoad(AdFormat::Rewarded, true);
    // The doubling request is still waiting for its ad when the plain claim takes the day. The
    // total must therefore stay at 50, not 50 + 100 = 150.
    Popup().ReceiveReward(2);
    Popup().ReceiveReward(1);
    EarnReward();
    EXPECT_EQ(UserData::current->diamond, 50);
    EXPECT_EQ(UserData::current->tempData.receiveRewardIndex, 1);
}

TEST_F(DailyRewardPopupTest, TheNextDateOpensTheNextDayAcrossTheNewYear) {
    SetDate(2026, 12, 31);
    Open();
    Popup().Show();
    Popup().ReceiveReward(1);
    h.Seconds(0.5);

    // The next launch is on New Year's Day: day 1 of the year, yet a later date.
    UserData::Save();
    // Dropping the loaded profile and its flag makes the next Open read the store again, as a new
    // launch would. Saving comes first, or the day 1 claim would be lost.
    UserData::current.reset();
    UserData::isLoaded = false;
    SetDate(2027, 1, 1);
    Open();
    Popup().Show();
    EXPECT_TRUE(Buttons());
    EXPECT_EQ(Ticks(), "xo.....");
    Popup().ReceiveReward(1);
    EXPECT_EQ(UserData::current->diamond, 50);
    EXPECT_FALSE(UserData::current->tempData.IsDailyRewardAvailable());  // one claim a day
}

TEST_F(DailyRewardPopupTest, AClaimOnAFullPurseStopsAtTheTop) {
    // 2147483000 + 1000 is 2147484000, past the 32-bit signed limit of 2147483647, so a plain
    // addition would overflow.
    Profile([](UserData& u) { u.cash = 2147483000; });  // day 1 pays 1000 cash
    Open();
    Popup().Show();
    Popup().ReceiveReward(1);
    EXPECT_EQ(UserData::current->cash, Balance::kMax);
}

TEST_F(DailyRewardPopupTest, AFinishedCalendarOffersNothing) {
    Profile([](UserData& u) {
        u.tempData.receiveRewardIndex = 6;  // all seven days taken
        u.cash = 10;
    });
    Open();
    Popup().Show();
    EXPECT_FALSE(Popup().buttonClaim->gameObject().activeSelf());
    EXPECT_FALSE(Popup().buttonOffer->gameObject().activeSelf());
    EXPECT_EQ(Ticks(), "xxxxxxx");
    Popup().ReceiveReward(1);  // a stray key press claims nothing either
    EXPECT_EQ(UserData::current->cash, 10);
    EXPECT_EQ(UserData::current->tempData.receiveRewardIndex, 6);
    Popup().Hide();
    EXPECT_FALSE(Popup().dailyRewardButtonWarningObject->activeSelf());
}

}  // namespace
}  // namespace game::testing
