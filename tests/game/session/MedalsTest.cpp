#include <gtest/gtest.h>

#include "game/session/Medals.h"

namespace game {
namespace {

// The shipped rule puts gold under the author time and silver over it.
const MedalTimes kShipped{16.0f, 21.0f, 17.28f};

TEST(Medals, ARunEarnsTheHardestMedalItsTimeReaches) {
    struct Case {
        float seconds;
        Medal medal;
    } cases[] = {
        {40, Medal::Bronze},           // any finish
        {21.02f, Medal::Bronze},       // a step over silver
        {21.0f, Medal::Silver},        // at the time counts
        {17.28f, Medal::Silver},       // equalling the autopilot does not beat it
        {864 * 0.02f, Medal::Silver},  // the same time as counted in steps
        {17.26f, Medal::Author},      {16.0f, Medal::Gold}, {9, Medal::Gold},
    };
    for (const Case& c : cases) EXPECT_EQ(MedalFor(kShipped, c.seconds), c.medal) << c.seconds;
}

TEST(Medals, RankFollowsTheTimesAndTheNextMedalIsTheOneAbove) {
    EXPECT_EQ(MedalRank(kShipped, Medal::None), 0);
    EXPECT_EQ(MedalRank(kShipped, Medal::Bronze), 1);
    EXPECT_EQ(MedalRank(kShipped, Medal::Silver), 2);
    EXPECT_EQ(MedalRank(kShipped, Medal::Author), 3);
    EXPECT_EQ(MedalRank(kShipped, Medal::Gold), 4);
    EXPECT_EQ(NextMedal(kShipped, Medal::Silver)->medal, Medal::Author);
    EXPECT_FLOAT_EQ(NextMedal(kShipped, Medal::Author)->seconds, 16.0f);
    EXPECT_FALSE(NextMedal(kShipped, Medal::Gold));

    // An author time under gold makes the author medal the top one.
    const MedalTimes fastAuthor{16, 21, 15};
    EXPECT_EQ(MedalFor(fastAuthor, 15.5f), Medal::Gold);
    EXPECT_EQ(MedalFor(fastAuthor, 14.9f), Medal::Author);
    EXPECT_EQ(MedalRank(fastAuthor, Medal::Author), 4);
    EXPECT_EQ(NextMedal(fastAuthor, Medal::Gold)->medal, Medal::Author);
}

TEST(Medals, TimesReadInHundredthsWithMinutesPastSixty) {
    EXPECT_EQ(RunTime(0), "0.00");
    EXPECT_EQ(RunTime(17.279999f), "17.28");
    EXPECT_EQ(RunTime(59.996f), "1:00.00");
    EXPECT_EQ(RunTime(62.4f), "1:02.40");
    EXPECT_EQ(RunTime(-3), "0.00");
}

TEST(Medals, IdsReadBack) {
    for (Medal m : {Medal::None, Medal::Bronze, Medal::Silver, Medal::Gold, Medal::Author})
        EXPECT_EQ(MedalFromId(MedalId(m)), m);
    EXPECT_FALSE(MedalFromId("platinum"));
}

}  // namespace
}  // namespace game
