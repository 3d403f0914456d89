// The run file: what is written reads back, a file that is no run is refused with its place,
// and a run is refused for playback when its level, car or build no longer match.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/replay/RunFiles.h"
#include "game/replay/RunRecord.h"

namespace game {
namespace {

// Builds a won run of 300 steps that is valid for playback: it carries the current build, the real
// level's hash and a matching car. The tests below spoil one thing at a time in copies of it.
RunRecord Sample() {
    RunRecord r;
    r.build = engine::Application::version;
    r.mode = "track";
    r.levelNumber = 1;
    r.levelFile = "track_01.json";
    // Hashed from the level file on disk, so editing the level does not break these tests.
    r.levelHash = RunFiles::LevelHash(RunFiles::LevelPath("track", 1));
    r.carIndex = 0;
    r.carId = "Sedan";
    r.controlStep = 10;
    engine::DriveInput in;
    for (int s = 0; s < 300; ++s) {
        in.throttle = s < 20 ? 0.0f : 1.0f;
        // The steering switches between -0.125 and 0.25 every 50 steps. With the throttle coming
        // on at step 20, inputs change at 0, 20, 50, 100, 150, 200 and 250.
        in.steer = (s / 50) % 2 ? 0.25f : -0.125f;
        r.Record(s, in);
        if (s % RunRecord::kPoseEvery == 0) r.poses.push_back({s, {s * 0.5f, 1, 2}, {1, 0, 0, 0}});
    }
    r.outcome = RunOutcome::Won;
    r.resultStep = 290;
    return r;
}

TEST(RunRecord, KeepsChangesOnlyAndReadsBackWhatItWrote) {
    RunRecord r = Sample();
    EXPECT_EQ(r.inputs.size(), 7u);  // the start, the throttle, then the steering every 50 steps
    EXPECT_FLOAT_EQ(r.InputAt(25).throttle, 1);
    // A lookup gives the last change at or before the step: step 5 falls back to the entry at 0
    // and step 25 to the one at 20. Past the end the last entry holds.
    EXPECT_FLOAT_EQ(r.InputAt(5).throttle, 0);
    EXPECT_FLOAT_EQ(r.InputAt(10000).steer, r.inputs.back().input.steer);
    // Time counts from the step where the player got control, not from step 0, which gives 5.6 s
    // here.
    EXPECT_NEAR(r.resultSeconds(), (290 - 10) * 0.02f, 1e-5f);
    std::string text = r.ToText(), error;
    EXPECT_LT(text.size(), 4000u);
    auto back = RunRecord::FromText(text, "run.json", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToText(), text);
    EXPECT_EQ(back->inputs, r.inputs);
    // The poses have x 12.5 and 25, and halfway between them is 18.75.
    auto mid = back->PoseAt(37.5f);  // between steps 25 and 50, on a straight path
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->position.x, 18.75f, 1e-4f);
}

TEST(RunRecord, RefusesWhatIsNoRunNamingThePlace) {
    struct Case {
        std::string text, where;
    } cases[] = {
        {"[]", "run.json: /"},
        {R"({"format": "other"})", "run.json: /format"},
        {R"({"format": "velkaro-run", "version": 7})", "run.json: /version"},
        // Recorded before the air was flown with the driving controls.
        {R"({"format": "velkaro-run", "version": 1})", "run.json: /version"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunRecord::FromText(c.text, "run.json", error));
        // The message has to begin with the file name and the place in the file, hence a search at
        // position 0 alone.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
    std::string text = Sample().ToText();
    // Puts a string in front of the first entry's step number, and the error must point at that
    // entry.
    text.replace(text.find("\"inputs\":[["), 11, "\"inputs\":[[\"x\",");
    std::string error;
    EXPECT_FALSE(RunRecord::FromText(text, "run.json", error));
    EXPECT_NE(error.find("/inputs/0"), std::string::npos) << error;
}

TEST(RunFiles, RefusesARunThatNoLongerMatches) {
    std::string why;
    RunRecord r = Sample();
    EXPECT_TRUE(RunFiles::Playable(r, why)) << why;
    // Each copy differs from the playable run in one field, so that field alone can cause the
    // refusal.
    RunRecord older = r;
    older.levelHash = "0000000000000000";
    EXPECT_FALSE(RunFiles::Playable(older, why));
    EXPECT_NE(why.find("has changed"), std::string::npos);
    RunRecord otherBuild = r;
    otherBuild.build = "0.0.1";
    EXPECT_FALSE(RunFiles::Playable(otherBuild, why));
    RunRecord otherCar = r;
    otherCar.carId = "Hovercraft";
    EXPECT_FALSE(RunFiles::Playable(otherCar, why));
}

TEST(RunFiles, BestIsAWinThenTheShorterTime) {
    RunRecord won = Sample(), faster = Sample(), lost = Sample();
    // Step 200 makes 3.8 s against 5.6 s. The lost run keeps the winner's step, so only the
    // outcome separates those two.
    faster.resultStep = 200;
    lost.outcome = RunOutcome::Lost;
    EXPECT_TRUE(RunFiles::Better(won, lost));
    EXPECT_FALSE(RunFiles::Better(lost, won));
    EXPECT_TRUE(RunFiles::Better(faster, won));
    EXPECT_FALSE(RunFiles::Better(won, faster));
}

}  // namespace
}  // namespace game
