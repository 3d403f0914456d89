/*
 * Follows the player profile through its life: first launch, saving as JSON, loading with
 * migration and repair, and the daily counters and rewards. The tests plant text under the
 * "user_data" key, load it and read the static current profile. Load() works once until isLoaded
 * is cleared, so a test that loads again resets both statics first, and the clock must be set
 * before the load that is to see it. Bad input has two outcomes: one wrong field falls back alone,
 * while an unreadable text is set aside whole.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
    // The false result tells the caller that no new profile was made; a real reload needs isLoaded
    // cleared first, as RelaunchAt() does.
    EXPECT_FALSE(UserData::Load(false));  // second call: nothing, no extra session
    EXPECT_EQ(U().session, 1);
}

TEST_F(ProfileTest, SavedTextIsCompactJsonInFieldOrder) {
    UserData::Load(false);
    UserData::Save();
    std::string text = Prefs::GetString("user_data");
    // Searching backwards from position 0 makes this a test for a prefix, so the order of the
    // fields counts as well as their values.
    EXPECT_EQ(text.rfind("{\"name\":\"Me\",\"level\":1,\"levelTrack\":1,\"levelRamp\":1,\"cash\":0,"
                         "\"diamond\":0,\"dayActive\":1,\"session\":1,\"rated\":false,"
                         "\"lastActiveTime\":\"03/10/2026 12:00:00\",\"soundVolume\":1.0,",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\"currentModeSelected\":0,"), std::string::npos);
    // The two values that follow are worked out for the running session and must not reach the
    // stored text.
    EXPECT_EQ(text.find("isDifferentDayFromLastSession"), std::string::npos);
    EXPECT_EQ(text.find("todayDayOfYear"), std::string::npos);
    // The date is ten characters long, so the first blank in the whole text has to come right
    // after it, before the time.
    EXPECT_EQ(text.find(' '), text.find("03/10/2026 ") + 10);  // the only blank is in the date
}

TEST_F(ProfileTest, LoadMigratesStoredValues) {
    Prefs::SetString(
        "user_data",
        R"({"level":7,"levelTrack":3,"carData":{"carIds":["C_010","C-220","custom"],)"
        R"("selectedCarIds":["C_070"]},"adsData":{"rewardedAdCounters":[{"id":"C_010","count":2}]},)"
        R"("unknownKey":5})");
    UserData::Load(false);
    UserData& u = U();
    // The stored level of 7 wins over the 3 that the text holds for levelTrack.
    EXPECT_EQ(u.levelTrack, 7);
    // Old car ids are translated and keep their order; an id with no translation, such as
    // "custom", passes through unchanged.
    EXPECT_EQ(u.carData.carIds, (Ids{"car_2", "car_1", "custom"}));
    EXPECT_EQ(u.carData.selectedCarIds, Ids{"car_14"});
    EXPECT_EQ(u.adsData.rewardedAdCounters[0].id, "C_010");  // counters keep their ids
    // Keys missing from the text keep constructor defaults, not the new-profile values.
    EXPECT_EQ(u.graphicQuality, 1);
    // A new profile would have 1 here, so this 0 shows that new-profile values are not mixed into
    // an existing one.
    EXPECT_EQ(u.numTrackUnlocked, 0);
}

TEST_F(ProfileTest, WrongTypedValueFallsBackForThatFieldOnly) {
    Prefs::SetString("user_data", R"({"cash":"lots","diamond":12,"rated":1,"carData":[]})");
    UserData::Load(false);
    EXPECT_EQ(U().cash, 0);
    EXPECT_EQ(U().diamond, 12);
    EXPECT_FALSE(U().rated);
    // An array in place of the car record leaves the player with the starter car, not with an
    // empty garage.
    EXPECT_EQ(U().carData.carIds, Ids{"Sedan"});
}

TEST_F(ProfileTest, DayActiveCountsDatesInUniversalTime) {
    UserData::Load(false);
    // RelaunchAt() saves before it moves the clock, so the stored time is that of the previous
    // session. From 12:00 to 23:59 the date stays the same: one more session, no new active day.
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
    // Load() answers true as on a first launch, because the player gets a new profile.
    EXPECT_TRUE(UserData::Load(false));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(U().numTrackUnlocked, 1);
    EXPECT_EQ(Prefs::GetString("user_data_unreadable"), broken);
    // Saving the new profile overwrites "user_data", so the broken text has to survive under its
    // own key.
    UserData::Save();
    EXPECT_EQ(Prefs::GetString("user_data_unreadable"), broken);
}

// Without a loaded profile there is nothing worth saving, and writing anyway could replace a
// stored profile with an empty one.
TEST_F(ProfileTest, SaveBeforeLoadWritesNothing) {
    UserData::Save();
    EXPECT_FALSE(Prefs::HasKey("user_data"));
}

// Both dates are given as year, month, day.
struct DailyCase {
    int claim[3];  // local date of the claim
    int later[3];  // local date of a later launch
    bool available;
};

// The day number alone cannot decide this: 10 March is day 69 in both 2026 and 2027, yet the
// reward must be back a year later. A test for a larger day number would fail too, as 365 is
// followed by 1.
TEST_F(ProfileTest, DailyRewardComesBackOnEveryLaterDate) {
    const DailyCase cases[] = {
        {{2026, 12, 31}, {2027, 1, 1}, true},  // day 365, then day 1 of the next year
        {{2024, 12, 31}, {2025, 1, 1}, true},  // a leap year's day 366
        {{2026, 3, 10}, {2027, 3, 10}, true},  // the same day number a year on
        {{2026, 3, 10}, {2026, 3, 11}, true},
        {{2026, 3, 10}, {2026, 3, 10}, false},  // never twice on one date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.claim[0]) + "-" + std::to_string(c.claim[1]) + "-" +
                     std::to_string(c.claim[2]) + " then " + std::to_string(c.later[0]) + "-" +
                     std::to_string(c.later[1]) + "-" + std::to_string(c.later[2]));
        // Wiping the store as well as the statics makes each case start as a first launch, with no
        // claim left from the case before.
        Prefs::DeleteAll();
        UserData::current.reset();
        UserData::isLoaded = false;
        SetNow(c.claim[0], c.claim[1], c.claim[2], 12, 0, 0);
        UserData::Load(false);
        ASSERT_TRUE(U().tempData.IsDailyRewardAvailable());
        U().tempData.OnReceiveDailyReward();
        // The index starts at -1 for no reward taken, so the first claim moves it to 0.
        EXPECT_EQ(U().tempData.receiveRewardIndex, 0);
        EXPECT_FALSE(U().tempData.IsDailyRewardAvailable());
        RelaunchAt(c.later[0], c.later[1], c.later[2], 13, 0, 0);
        EXPECT_EQ(U().tempData.IsDailyRewardAvailable(), c.available);
    }
}

TEST_F(ProfileTest, DailyRewardOfAnOlderProfileKnowsOnlyTheDayNumber) {
    // Profiles written before the claim date was stored hold the day of the year alone.
    SetNow(2027, 1, 1, 12, 0, 0);
    Prefs::SetString("user_data",
                     R"({"tempData":{"receiveRewardIndex":2,"dailyRewardLastDay":365}})");
    UserData::Load(false);
    // With no date stored, the day numbers are compared: 365 is not 1, so the reward is available.
    EXPECT_TRUE(U().tempData.IsDailyRewardAvailable());
    U().tempData.OnReceiveDailyReward();
    EXPECT_EQ(U().tempData.dailyRewardLastDay, 1);
    EXPECT_FALSE(U().tempData.IsDailyRewardAvailable());
    UserData::Save();
    std::string text = Prefs::GetString("user_data");
    // The claim date is packed as year * 10000 + month * 100 + day, so 1 January 2027 becomes
    // 20270101. The closing brace in the search text also fixes it as the last field of its
    // record.
    EXPECT_NE(text.find("\"finishLevelCount\":0,\"dailyRewardLastDate\":20270101}"),
              std::string::npos)
        << text;

    UserData::current.reset();
    UserData::isLoaded = false;
    // The same fallback the other way round: day 1 equals today's number, so the reward counts as
    // taken.
    Prefs::SetString("user_data", R"({"tempData":{"dailyRewardLastDay":1}})");
    UserData::Load(false);
    EXPECT_FALSE(U().tempData.IsDailyRewardAvailable());  // claimed today, as far as we know
}

// The values fail in different ways: too large for 32 bits, too large even for a double (1e400),
// or not whole. 4294967297 is 2^32 + 1 and would turn into a plausible 1 if it were cut to 32
// bits.
TEST_F(ProfileTest, NumbersOutsideAFieldsRangeKeepTheDefault) {
    const char* texts[] = {
        R"({"cash":1e10,"diamond":12})",
        R"({"cash":-1e10,"diamond":12})",
        R"({"cash":1e300,"diamond":12})",
        R"({"cash":1e400,"diamond":12})",
        R"({"cash":-1e400,"diamond":12})",
        R"({"cash":18446744073709551615,"diamond":12})",
        R"({"cash":2147483648,"diamond":12})",
        R"({"cash":2.5,"diamond":12})",
        R"({"cash":7,"soundVolume":1e300,"diamond":12})",
        R"({"cash":7,"currentModeSelected":4294967297,"diamond":12})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        UserData::current.reset();
        UserData::isLoaded = false;
        Prefs::SetString("user_data", text);
        engine::LogCapture log;
        UserData::Load(false);
        // The field keeps its default with a line that says where; the rest of the profile reads.
        EXPECT_FALSE(Prefs::HasKey("user_data_unreadable"));
        // A cash of 7 marks the cases where another field is the bad one; in the rest the log must
        // name cash.
        EXPECT_TRUE(U().cash == 7 ||
                    std::any_of(log.Lines().begin(), log.Lines().end(),
                                [](auto& l) { return l.text.find("The stored cash (") == 0; }));
        EXPECT_TRUE(U().cash == 0 || U().cash == 7);
        // The diamonds come after the bad field in the text, so reading them shows that the load
        // went on past it.
        EXPECT_EQ(U().diamond, 12);
        EXPECT_EQ(U().soundVolume, 1.0f);
        EXPECT_EQ(U().currentModeSelected, GameMode::Track);
        UserData::Save();
        // An out-of-range conversion to a 32-bit integer often yields this number, so it must not
        // turn up in what is saved.
        EXPECT_EQ(Prefs::GetString("user_data").find("-2147483648"), std::string::npos);
    }
}

// A record of ours has few keys: one with 100,000 is not ours, and is refused at once (not read
// key by key) and kept aside whole.
TEST_F(ProfileTest, AProfileOfManyUnknownKeysIsKeptAside) {
    std::string text = R"({"cash":5)";
    for (int i = 0; i < 100000; ++i) text += ",\"k" + std::to_string(i) + "\":0";
    text += "}";
    Prefs::SetString("user_data", text);
    UserData::Load(false);
    // The valid cash of 5 comes first in the text but is not taken over: a refused record
    // contributes nothing.
    EXPECT_EQ(U().cash, 0);
    EXPECT_EQ(Prefs::GetString("user_data_unreadable"), text);
}

TEST_F(ProfileTest, AStoredBalanceOutsideItsRangeKeepsTheDefaultWithAWarning) {
    const char* texts[] = {
        R"({"cash":-2147483296,"diamond":12})",
        R"({"cash":2147483648,"diamond":12})",
        R"({"cash":"lots","diamond":12})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        UserData::current.reset();
        UserData::isLoaded = false;
        Prefs::SetString("user_data", text);
        engine::LogCapture log;
        UserData::Load(false);
        EXPECT_EQ(U().cash, 0);
        EXPECT_EQ(U().diamond, 12);
        // One warning means that the field alone was reported and the profile as a whole was
        // accepted.
        ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
        EXPECT_NE(log.Lines().back().text.find("stored cash"), std::string::npos);
    }
}

// The last active date is nine days before the pinned one, so both counters are due to grow. At
// 2147483647 they stay put instead of overflowing, and the new day is still noticed.
TEST_F(ProfileTest, CountersStopAtTheirMaximum) {
    Prefs::SetString("user_data", R"({"dayActive":2147483647,"session":2147483647,)"
                                  R"("lastActiveTime":"03/01/2026 12:00:00"})");
    UserData::Load(false);
    EXPECT_EQ(U().session, 2147483647);
    EXPECT_EQ(U().dayActive, 2147483647);
    EXPECT_TRUE(U().isDifferentDayFromLastSession);
}

TEST_F(ProfileTest, EveryUnreadableProfileIsKept) {
    // The brackets are balanced, so it is the depth of 50000 levels that gets this text refused.
    std::string deep = "{\"cash\":5,\"name\":" + std::string(50000, '[') + std::string(50000, ']') +
                       ",\"diamond\":3}";
    // The second text needs its explicit length of 11: ten characters of JSON and a zero byte,
    // which would otherwise end the string and leave a readable profile.
    const std::string texts[] = {
        "{\"cash\": 500, oops",
        std::string("{\"cash\":5}\0", 11),
        "{\"cash\":5} and more",
        deep,
    };
    engine::LogCapture log;
    for (const auto& text : texts) {
        UserData::current.reset();
        UserData::isLoaded = false;
        Prefs::SetString("user_data", text);
        EXPECT_TRUE(UserData::Load(false));
        EXPECT_EQ(U().cash, 0);
        EXPECT_EQ(U().numTrackUnlocked, 1);
        UserData::Save();
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 4);
    std::vector<std::string> kept;
    for (const char* key : {"user_data_unreadable", "user_data_unreadable_2",
                            "user_data_unreadable_3", "user_data_unreadable_4"})
        kept.push_back(Prefs::GetString(key));
    // The first text goes under the plain key and later ones under numbered keys, so none
    // overwrites another, and the zero byte is kept too.
    EXPECT_EQ(kept, (std::vector<std::string>(std::begin(texts), std::end(texts))));

    // The same text twice is kept once; a value that is no text at all is kept as it was.
    UserData::current.reset();
    UserData::isLoaded = false;
    Prefs::SetString("user_data", texts[0]);
    UserData::Load(false);
    EXPECT_FALSE(Prefs::HasKey("user_data_unreadable_5"));
    UserData::current.reset();
    UserData::isLoaded = false;
    Prefs::SetInt("user_data", 42);
    UserData::Load(false);
    EXPECT_EQ(Prefs::GetInt("user_data_unreadable_5"), 42);
    // Four texts, the repeated one and the number make six warnings: a text already kept is still
    // reported.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 6);
    EXPECT_EQ(log.Lines().back().text,
              "The stored profile could not be read; starting a new one and keeping the old text "
              "under \"user_data_unreadable_5\".");
}

TEST(ProfileRecords, OwnedCarsAndCounters) {
    CarData cars;
    // This gives the empty record its starter car, so the six cars added next make seven owned.
    cars.OnAfterDeserialize();
    for (int i = 1; i <= 6; ++i) cars.AddCar("car_" + std::to_string(i));
    EXPECT_EQ(cars.carIds.size(), 7u);
    // The selection holds six, so the seventh entry pushes out the oldest, while the car itself
    // stays owned.
    EXPECT_EQ(cars.selectedCarIds.size(), 6u);
    EXPECT_EQ(cars.selectedCarIds.front(), "car_1");  // "Sedan" dropped as the oldest
    // Neither a car already owned nor an empty id may add an entry.
    cars.AddCar("car_3");
    cars.AddCar("");
    EXPECT_EQ(cars.carIds.size(), 7u);

    AdsData ads;
    EXPECT_EQ(ads.GetRewardedAdsCount("car_9"), 0);
    ads.AddRewardedAdsCount("car_9", 1);
    // A second amount for the same id is added to the existing entry: 1 + 2 gives 3 in a single
    // counter.
    ads.AddRewardedAdsCount("car_9", 2);
    EXPECT_EQ(ads.rewardedAdCounters.size(), 1u);
    EXPECT_EQ(ads.GetRewardedAdsCount("car_9"), 3);
    ads.RemoveRewardedAdsCount("car_9");
    // Removing deletes the entry itself and does not leave one at zero.
    EXPECT_TRUE(ads.rewardedAdCounters.empty());
}

}  // namespace
}  // namespace game
