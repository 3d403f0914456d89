#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/store/KeyValueStore.h"
#include "game/session/LevelRecords.h"

namespace game {
namespace {

const MedalTimes kTimes{16.0f, 21.0f, 17.28f};

// Runs of one level in order: what each keeps and whether it is celebrated.
TEST(LevelRecords, KeepTheBestOfEveryRunAndCelebrateOnlyWhatImproves) {
    engine::Harness h;
    struct Run {
        float seconds;
        int32_t stunt;
        float bestTime;
        int32_t bestStunt;
        Medal bestMedal;
        bool celebrated;
    } runs[] = {
        {25.0f, 100, 25.0f, 100, Medal::Bronze, false},  // the first win is no "new" best
        {26.0f, 50, 25.0f, 100, Medal::Bronze, false},   // slower, fewer points: nothing
        {24.0f, 0, 24.0f, 100, Medal::Bronze, true},     // faster
        {30.0f, 400, 24.0f, 400, Medal::Bronze, true},   // more points, slower
        {17.0f, 0, 17.0f, 400, Medal::Author, true},     // a better medal and time
        {20.0f, 0, 17.0f, 400, Medal::Author, false},    // silver keeps the author medal
    };
    int wins = 0;
    for (const Run& r : runs) {
        RecordUpdate u = LevelRecords::TakeWin(GameMode::Track, 2, kTimes, r.seconds, r.stunt);
        LevelRecord kept = LevelRecords::Get(GameMode::Track, 2);
        SCOPED_TRACE(r.seconds);
        EXPECT_FLOAT_EQ(kept.bestTime, r.bestTime);
        EXPECT_EQ(kept.bestStunt, r.bestStunt);
        EXPECT_EQ(kept.bestMedal(), r.bestMedal);
        EXPECT_EQ(kept.wins, ++wins);
        EXPECT_EQ(u.Celebrated(), r.celebrated);
        EXPECT_EQ(u.medal, MedalFor(kTimes, r.seconds));
    }
    // Other levels, and the other mode's level of the same number, are apart.
    EXPECT_FALSE(LevelRecords::Get(GameMode::Track, 1).won());
    EXPECT_FALSE(LevelRecords::Get(GameMode::FallBreak, 2).won());
    // The records have their own key: the profile record is not touched.
    EXPECT_TRUE(engine::Prefs::HasKey(LevelRecords::kKey));
    EXPECT_FALSE(engine::Prefs::HasKey("user_data"));
}

TEST(LevelRecords, UnreadableTextIsKeptAsideAndBadEntriesAreLeftOut) {
    engine::Harness h;
    engine::Prefs::SetString(LevelRecords::kKey, "{not json");
    EXPECT_TRUE(LevelRecords::Load().empty());
    EXPECT_EQ(engine::Prefs::GetString(std::string(LevelRecords::kKey) + "_unreadable"),
              "{not json");
    EXPECT_FALSE(engine::Prefs::HasKey(LevelRecords::kKey));

    // One entry that is no record, one field that does not fit: the rest reads.
    engine::Prefs::SetString(LevelRecords::kKey,
                             R"({"track_01": 5, "track_02": {"bestTime": "fast", "wins": 2,
                                 "medal": "gold"}, "ramp_01": {"bestTime": 12.5, "wins": 1}})");
    auto all = LevelRecords::Load();
    EXPECT_EQ(all.count("track_01"), 0u);
    EXPECT_EQ(all["track_02"].wins, 2);
    EXPECT_EQ(all["track_02"].bestMedal(), Medal::Gold);
    EXPECT_FALSE(all["track_02"].won());  // no time: not shown as won
    EXPECT_TRUE(LevelRecords::Get(GameMode::FallBreak, 0).won());
    EXPECT_EQ(LevelRecords::LevelId(GameMode::FallBreak, 0), "ramp_01");
    EXPECT_EQ(LevelRecords::LevelId(GameMode::Track, 14), "track_15");
}

}  // namespace
}  // namespace game
