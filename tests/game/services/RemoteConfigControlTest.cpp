/*
 * Checks how RemoteConfigControl moves values between built-in defaults, saved Prefs, the remote
 * backend and its own static fields. A test starts a fetch with InitializeRemoteConfig() or
 * FetchDataAsync(), and the fake completes it only when Answer() or AnswerValues() is called, so
 * the state in between can be examined. Cached values replace built-in ones and fetched values
 * replace both, while a missing, mistyped or out-of-range value leaves the one in force. The
 * recurring baseline is 30, 1, 5, 0.01 and "3|10|20".
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::FetchFailureReason;
using engine::FetchResult;
using engine::LastFetchStatus;
using engine::Prefs;

class RemoteConfigControlTest : public ServicesTest {
  protected:
    RemoteConfigControl& Control() { return *RemoteConfigControl::Instance(); }
};

TEST(RemoteConfigRateLevels, ParsesBarSeparatedLevelsOrFallsBack) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    };
    // One bad part rejects the whole text: "4|x|9" yields 3, 10, 20 and not 4, 9. Spaces around a
    // number and a leading sign are accepted. An empty part, a trailing bar, a fraction and
    // 99999999999, which does not fit a 32-bit int, all cause the fallback.
    const Case cases[] = {
        {"3|10|20", {3, 10, 20}},       {"5", {5}},
        {" 7 | -2|+4 ", {7, -2, 4}},    {"", {3, 10, 20}},
        {"4||9", {3, 10, 20}},          {"4|9|", {3, 10, 20}},
        {"4|x|9", {3, 10, 20}},         {"4|9.5", {3, 10, 20}},
        {"4|99999999999", {3, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteConfigControl::levelRateData = c.text;
        // A list that no row expects, so the fallback has to be written by the parser and cannot
        // be a leftover from the previous row.
        RemoteConfigControl::rateLevels = {1, 2};
        RemoteConfigControl::ParseRateLevelData();
        EXPECT_EQ(RemoteConfigControl::rateLevels, c.levels);
    }
    // This test runs without the fixture and changes static fields, so it restores them itself for
    // whatever runs next.
    RemoteConfigControl::ResetToBuiltInDefaults();
}

TEST_F(RemoteConfigControlTest, SuccessfulFetchAppliesLogsAndCachesTheValues) {
    int done = 0;
    // Assigned before the fetch starts; the count stays 0 until the backend answers, which shows
    // that starting a fetch does not report it as done.
    Control().OnFetchDone = [&] { ++done; };
    Control().InitializeRemoteConfig();
    EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_EQ(fakes.config->fetchStarts, 1);
    EXPECT_EQ(done, 0);

    // The values arrive as text and are converted to the type of each field; "2|4" is also parsed
    // into rateLevels as part of the same answer.
    fakes.config->AnswerValues({{"interstitialAds_Interval", "60"},
                                {"interstitialAds_MinLevel", "2"},
                                {"levelUnlock_fallBreak", "7"},
                                {"taichi_Threshold", "0.05"},
                                {"levelRateData", "2|4"}});
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 60);
    EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 2);
    EXPECT_EQ(RemoteConfigControl::levelUnlock_fallBreak, 7);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.05f);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<int>{2, 4}));
    EXPECT_TRUE(Control().isDataFetched);
    EXPECT_EQ(done, 1);

    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(log.Contains("interstitialAds_Interval: 60"));
    EXPECT_TRUE(log.Contains("taichi_Threshold: 0.05"));
    EXPECT_TRUE(log.Contains("levelRateData: 2|4"));
    // The count is exact, so any further warning during set-up or while applying the values fails
    // here.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 6);

    // Each fetched value is saved under its own key, the same keys that LoadCachedData() reads
    // back.
    EXPECT_EQ(Prefs::GetInt("interstitialAds_Interval"), 60);
    EXPECT_EQ(Prefs::GetInt("levelUnlock_fallBreak"), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("taichi_Threshold"), 0.05f);
    EXPECT_EQ(Prefs::GetString("levelRateData"), "2|4");
}

TEST_F(RemoteConfigControlTest, KeysMissingFromTheFetchKeepTheRegisteredDefaults) {
    // Must be set before InitializeRemoteConfig(), which registers the values then in force as
    // defaults. The answer lacks this key, so 45 comes back; registering the built-in values
    // instead would give 30.
    RemoteConfigControl::interstitialAds_Interval = 45;  // e.g. from the cache
    Control().InitializeRemoteConfig();
    fakes.config->AnswerValues({{"levelUnlock_fallBreak", "3"}});
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 45);
    EXPECT_EQ(RemoteConfigControl::levelUnlock_fallBreak, 3);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<int>{3, 10, 20}));
}

TEST_F(RemoteConfigControlTest, UnsuccessfulFetchesOnlyLogAndKeepTheValues) {
    struct Case {
        FetchResult::Outcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* first;
        const char* second;
    };
    // The first message follows the outcome of the task, the second the fetch status and reason.
    // They can disagree: the last row completes as a task but was throttled, so it logs both the
    // success line and the throttle line.
    const Case cases[] = {
        {FetchResult::Outcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::Unknown,
         "Fetch canceled.", "Latest Fetch call still pending."},
        {FetchResult::Outcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error,
         "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {FetchResult::Outcome::Completed, LastFetchStatus::Failure, FetchFailureReason::Throttled,
         "Fetch completed successfully!", "Fetch throttled until 12/24/2026 08:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // Without this, messages from an earlier row could satisfy the checks of the current one.
        log.Clear();
        int done = 0;
        Control().OnFetchDone = [&] { ++done; };
        Control().FetchDataAsync();
        engine::testing::FakeRemoteConfig::FetchReport report;
        report.result.outcome = c.outcome;
        report.status = c.status;
        report.reason = c.reason;
        // Filled in for each row, though only the throttled message is expected to print it.
        report.throttledEndTime = engine::DateTime::FromCivil(2026, 12, 24, 8, 30, 0);
        fakes.config->Answer(report);
        EXPECT_TRUE(log.Contains(c.first));
        EXPECT_TRUE(log.Contains(c.second));
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
        // The callback runs after a failure too, so code waiting on it is not left hanging;
        // isDataFetched is what tells success from failure. Nothing is written to Prefs in that
        // case.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
        EXPECT_FALSE(Control().isDataFetched);
        EXPECT_FALSE(Prefs::HasKey("interstitialAds_Interval"));
    }
}

TEST_F(RemoteConfigControlTest, CachedValuesReplaceTheBuiltInOnesAndBecomeTheDefaults) {
    Prefs::SetInt("interstitialAds_Interval", 60);
    Prefs::SetString("levelRateData", "6|12");
    // Has to come before InitializeRemoteConfig() so that the cached values are the ones
    // registered as defaults. The cached level text is parsed here as well, giving 6 and 12.
    RemoteConfigControl::LoadCachedData();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 60);
    EXPECT_EQ(RemoteConfigControl::levelUnlock_fallBreak, 5);  // not cached: unchanged
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<int>{6, 12}));

    Control().InitializeRemoteConfig();
    // No fetch has been answered yet, so what the backend returns here are the registered
    // defaults.
    EXPECT_EQ(engine::RemoteConfig::Get().GetValue("interstitialAds_Interval").LongValue(), 60);
    EXPECT_EQ(engine::RemoteConfig::Get().GetValue("levelRateData").StringValue(), "6|12");
}

TEST_F(RemoteConfigControlTest, PublishedValuesOfTheWrongTypeOrRangeKeepTheValueInForce) {
    struct Case {
        const char* key;
        const char* text;  // as the published file's value reads back as text
    };
    // The rows mix wrong types with numbers the field cannot take. An interval of 2.5 is refused,
    // not rounded, 1e30 is too large for an int and 1e300 too large for a float. Negative,
    // infinite and NaN values are refused as well, and an object or a boolean is not accepted as
    // level text.
    const Case cases[] = {
        {"interstitialAds_Interval", "-5"},
        {"interstitialAds_Interval", "lots"},
        {"interstitialAds_Interval", "true"},
        {"interstitialAds_Interval", "{\"a\":1}"},
        {"interstitialAds_Interval", "2.5"},
        {"interstitialAds_Interval", "1e30"},
        {"interstitialAds_MinLevel", "-1"},
        {"levelUnlock_fallBreak", "-3"},
        {"levelUnlock_fallBreak", "nan"},
        {"taichi_Threshold", "1e300"},
        {"taichi_Threshold", "-0.5"},
        {"taichi_Threshold", "inf"},
        {"taichi_Threshold", "[]"},
        {"levelRateData", "{\"a\":1}"},
        {"levelRateData", "true"},
    };
    Control().InitializeRemoteConfig();
    // A successful fetch with no keys comes first, so each row is tested as a later refresh over
    // the defaults.
    fakes.config->AnswerValues({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        log.Clear();
        Control().FetchDataAsync();
        fakes.config->AnswerValues({{c.key, c.text}});
        EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
        EXPECT_EQ(RemoteConfigControl::interstitialAds_MinLevel, 1);
        EXPECT_EQ(RemoteConfigControl::levelUnlock_fallBreak, 5);
        EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
        // The cache must hold the kept value too; otherwise the refused one could come back
        // through LoadCachedData().
        EXPECT_EQ(Prefs::GetInt("interstitialAds_Interval"), 30);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("taichi_Threshold"), 0.01f);
        EXPECT_EQ(RemoteConfigControl::levelRateData, "3|10|20");
        EXPECT_EQ(Prefs::GetString("levelRateData"), "3|10|20");
        int named = 0;
        // rfind() with position 0 acts as a "starts with" test, and its true or false result is
        // added as 1 or 0. The refused key must be named by one such line, neither silently
        // ignored nor reported twice.
        for (const auto& line : log.Lines())
            named += line.text.rfind(std::string("remote-config.json: /") + c.key + ": warning: ",
                                     0) == 0;
        EXPECT_EQ(named, 1);
    }
    // In range: zero is a value the publisher may choose, and a number given as text reads.
    Control().FetchDataAsync();
    // The tab and the space around the 2 are skipped, so the text reads as 2.0.
    fakes.config->AnswerValues({{"interstitialAds_Interval", "0"}, {"taichi_Threshold", "\t2 "}});
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 0);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 2.0f);
}

TEST_F(RemoteConfigControlTest, ACachedValueOutOfRangeIsNotUsed) {
    // Cached values pass a range check as well: -5 and infinity are ignored, leaving 30 and 0.01
    // in force.
    Prefs::SetInt("interstitialAds_Interval", -5);
    Prefs::SetFloat("taichi_Threshold", std::numeric_limits<float>::infinity());
    RemoteConfigControl::LoadCachedData();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 30);
    EXPECT_FLOAT_EQ(RemoteConfigControl::taichi_Threshold, 0.01f);
}

}  // namespace
}  // namespace game::testing
