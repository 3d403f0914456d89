/*
 * Pins the exact text that Utility gives for amounts and durations, and the whole seconds it
 * counts from stored times. The formatting tests are pure input and output, while the last test
 * overrides the clock so that a stamp made from Now can be compared to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/profile/Utility.h"

namespace game {
namespace {

TEST(Utility, ConvertAmounts) {
    struct Case {
        double in;
        const char* out;
    };
    // A value that rounds up to 1000 keeps its unit, so 999999 reads 1000K and not 1M. Ties go to
    // the even digit (2.5 gives 2), and negative amounts get no suffix.
    const Case cases[] = {
        {0, "0"},         {999.4, "999"},    {999.5, "1000"}, {2.5, "2"},
        {1000, "1K"},     {1234, "1.2K"},    {4400, "4.4K"},  {99999, "100K"},
        {100000, "100K"}, {999999, "1000K"}, {1.5e6, "1.5M"}, {2.5e9, "2.5B"},
        {1e12, "1T"},     {1e15, "1aa"},     {1e90, "1az"},   {-5000, "-5000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::Convert(c.in), c.out) << c.in;
}

TEST(Utility, ConvertDurations) {
    EXPECT_EQ(Utility::ConvertTime(45), "45s");
    EXPECT_EQ(Utility::ConvertTime(60), "1m ");
    EXPECT_EQ(Utility::ConvertTime(125), "2m 5s");
    EXPECT_EQ(Utility::ConvertTime(3600), "1h ");
    // At most two units are shown: 3725 s is 1h 2m, and its last 5 s are dropped.
    EXPECT_EQ(Utility::ConvertTime(3725), "1h 2m");
    EXPECT_EQ(Utility::ConvertTime(90000), "1d 1h");
    EXPECT_EQ(Utility::ConvertTime2(65), "01:05");
    EXPECT_EQ(Utility::ConvertTime2(3725), "01:02:05");
    EXPECT_EQ(Utility::ConvertTime2(90061), "01:01:01:01");
}

TEST(Utility, OfflineTimes) {
    EXPECT_EQ(Utility::Offline(""), 0);
    EXPECT_EQ(Utility::OfflineV2(""), 0);
    EXPECT_EQ(Utility::OfflineV2("not a number"), 0);
    EXPECT_EQ(Utility::OfflineV2("9223372036854775807"), 0);  // ticks out of range
    engine::DateTime now = engine::DateTime::Now();
    engine::DateTime::SetNowOverride(engine::DateTime::UtcNow().UnixSeconds());
    // Read again after the override, so the stamps below count from the same instant that Offline
    // compares them with.
    now = engine::DateTime::Now();
    std::string earlier =
        engine::DateTime{now.ticks - 90 * engine::DateTime::kTicksPerSecond}.ToString();
    EXPECT_EQ(Utility::Offline(earlier), 90);
    EXPECT_EQ(
        Utility::OfflineV2(std::to_string(now.ticks - 30 * engine::DateTime::kTicksPerSecond)), 30);
}

}  // namespace
}  // namespace game
