#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/store/JsonRecord.h"
#include "tests/game/profile/ProfileFixture.h"

namespace game {
namespace {

using engine::Prefs;
using testing::ProfileTest;
using Ids = std::vector<std::string>;

TEST_F(ProfileTest, FirstLaunchCreatesTheNewProfile) {
    EXPECT_TRUE(UserData::Load(false));
    UserData& u = U();
    EXPECT_EQ(u.session, 1);
    EXPECT_EQ(u.dayActive, 1);
    EXPECT_EQ(u.numTrackUnlocked, 1);
    EXPECT_EQ(u.carData.carIds, Ids{"Sedan"});
    EXPECT_EQ(u.carData.selectedCarIds, Ids{"Sedan"});
    EXPECT_EQ(u.actorData.actorIds, Ids{"TPS_Morlin"});
    EXPECT_EQ(u.tempData.receiveRewardIndex, -1);
    EXPECT_TRUE(u.tempData.IsDailyRewardAvailable());
    EXPECT_FALSE(UserData::Load(false));  // second call: nothing, no extra session
    EXPECT_EQ(U().session, 1);
}

TEST_F(ProfileTest, SavedTextIsCompactJsonInFieldOrder) {
    UserData::Load(false);
    UserData::Save();
    std::string text = Prefs::GetString("user_data");
    EXPECT_EQ(text.rfind("{\"name\":\"Me\",\"level\":1,\"levelTrack\":1,\"levelRamp\":1,\"cash\":0,"
                         "\"diamond\":0,\"dayActive\":1,\"session\":1,\"rated\":false,"
                         "\"lastActiveTime\":\"03/10/2026 12:00:00\",\"soundVolume\":1.0,",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\"currentModeSelected\":0,"), std::string::npos);
    EXPECT_EQ(text.find("isDifferentDayFromLastSession"), std::string::npos);
    EXPECT_EQ(text.find("todayDayOfYear"), std::string::npos);
    EXPECT_EQ(text.find(' '), text.find("03/10/2026 ") + 10);  // the only blank is in the date
}

TEST_F(ProfileTest, LoadMigratesStoredValues) {
    Prefs::SetString("user_data",
                     R"({"level":7,"levelTrack":3,"carData":{"carIds":["C_010","C-220","custom"],)"
                     R"("selectedCarIds":["C_070"]},"adsData":{"rewardedAdCounters":[{"id":"C_010","count":2}]},)"
                     R"("unknownKey":5})");
    UserData::Load(false);
    UserData& u = U();
    EXPECT_EQ(u.levelTrack, 7);
    EXPECT_EQ(u.carData.carIds, (Ids{"car_2", "car_1", "custom"}));
    EXPECT_EQ(u.carData.selectedCarIds, Ids{"car_14"});
    EXPECT_EQ(u.adsData.rewardedAdCounters[0].id, "C_010");  // counters keep their ids
    // Keys missing from the text keep constructor defaults, not the new-profile values.
    EXPECT_EQ(u.graphicQuality, 1);
    EXPECT_EQ(u.numTrackUnlocked, 0);
}

TEST_F(ProfileTest, WrongTypedValueFallsBackForThatFieldOnly) {
    Prefs::SetString("user_data", R"({"cash":"lots","diamond":12,"rated":1,"carData":[]})");
    UserData::Load(false);
    EXPECT_EQ(U().cash, 0);
    EXPECT_EQ(U().diamond, 12);
    EXPECT_FALSE(U().rated);
    EXPECT_EQ(U().carData.carIds, Ids{"Sedan"});
}

TEST_F(ProfileTest, DayActiveCountsDatesInUniversalTime) {
    UserData::Load(false);
    RelaunchAt(2026, 3, 10, 23, 59, 0);
    EXPECT_EQ(U().dayActive, 1);
    EXPECT_FALSE(U().isDifferentDayFromLastSession);
    EXPECT_EQ(U().session, 2);
    RelaunchAt(2026, 3, 20, 0, 1, 0);  // ten days later still counts one
    EXPECT_EQ(U().dayActive, 2);
    EXPECT_TRUE(U().isDifferentDayFromLastSession);
}

TEST_F(ProfileTest, UnreadableProfileIsKeptAndReplacedByANewOne) {
    const std::string broken = "{\"cash\": 500, oops";
    Prefs::SetString("user_data", broken);
    engine::LogCapture log;
    EXPECT_TRUE(UserData::Load(false));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(U().numTrackUnlocked, 1);
    EXPECT_EQ(Prefs::GetString("user_data_unreadable"), broken);
    UserData::Save();
    EXPECT_EQ(Prefs::GetString("user_data_unreadable"), broken);
}

TEST_F(ProfileTest, SaveBeforeLoadWritesNothing) {
    UserData::Save();
    EXPECT_FALSE(Prefs::HasKey("user_data"));
}

TEST_F(ProfileTest, DailyRewardComparesDayOfYearOnly) {
    SetNow(2026, 12, 31, 12, 0, 0);  // day 365
    UserData::Load(false);
    U().tempData.OnReceiveDailyReward();
    EXPECT_EQ(U().tempData.dailyRewardLastDay, 365);
    EXPECT_EQ(U().tempData.receiveRewardIndex, 0);
    EXPECT_FALSE(U().tempData.IsDailyRewardAvailable());
    RelaunchAt(2027, 1, 1, 12, 0, 0);
    EXPECT_FALSE(U().tempData.IsDailyRewardAvailable());
}

TEST(ProfileRecords, OwnedCarsAndCounters) {
    CarData cars;
    cars.OnAfterDeserialize();
    for (int i = 1; i <= 6; ++i) cars.AddCar("car_" + std::to_string(i));
    EXPECT_EQ(cars.carIds.size(), 7u);
    EXPECT_EQ(cars.selectedCarIds.size(), 6u);
    EXPECT_EQ(cars.selectedCarIds.front(), "car_1");  // "Sedan" dropped as the oldest
    cars.AddCar("car_3");
    cars.AddCar("");
    EXPECT_EQ(cars.carIds.size(), 7u);

    AdsData ads;
    EXPECT_EQ(ads.GetRewardedAdsCount("car_9"), 0);
    ads.AddRewardedAdsCount("car_9", 1);
    ads.AddRewardedAdsCount("car_9", 2);
    EXPECT_EQ(ads.rewardedAdCounters.size(), 1u);
    EXPECT_EQ(ads.GetRewardedAdsCount("car_9"), 3);
    ads.RemoveRewardedAdsCount("car_9");
    EXPECT_TRUE(ads.rewardedAdCounters.empty());
}

}  // namespace
}  // namespace game
