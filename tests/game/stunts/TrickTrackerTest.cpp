// Jumps scripted as a body's rotation step by step: what leaves the ground, turns in the air
// and comes down, and what it scores.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/stunts/TrickTracker.h"

namespace game::testing {
namespace {

using engine::Vec3;
constexpr float kStep = 0.02f;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// A scripted jump: on the ground, `air` seconds turning `turns` full turns about each own axis
// (x side, y roof, z length), then the landing given by `landing` for `landingSteps`.
struct Script {
    float air = 1.2f;
    Vec3 turns{0};
    TrickTracker::Sample landing{.wheelsDown = 4, .tilt = 5};
    int landingSteps = 15;
    // Wheels before the rest come down (a rear-first landing): steps and how many.
    int firstSteps = 0, firstWheels = 2;
};

std::vector<Jump> Fly(const Script& s, TrickTracker& t) {
    std::vector<Jump> out;
    auto feed = [&](TrickTracker::Sample x) {
        x.dt = kStep;
        if (auto j = t.Step(x)) out.push_back(*j);
    };
    for (int i = 0; i < 10; ++i) feed({.wheelsDown = 4});
    int steps = int(std::lround(s.air / kStep));
    for (int i = 0; i < steps; ++i) feed({.wheelsDown = 0, .spin = s.turns * kTurn / s.air});
    for (int i = 0; i < s.firstSteps; ++i) feed({.wheelsDown = s.firstWheels, .tilt = 12});
    for (int i = 0; i < s.landingSteps; ++i) feed(s.landing);
    return out;
}

std::vector<std::string> Texts(const Jump& j) {
    std::vector<std::string> out;
    for (const Trick& t : j.tricks) out.push_back(t.Text());
    return out;
}

TEST(TrickTracker, CleanLandingsScoreTheTurnsMadeInTheAir) {
    struct Case {
        const char* name;
        Script script;
        std::vector<std::string> tricks;
    } cases[] = {
        {"a back flip", {.turns = {-1, 0, 0}}, {"BACK FLIP +500", "AIR 1.2 s +120"}},
        {"a front flip", {.turns = {1, 0, 0}}, {"FRONT FLIP +600", "AIR 1.2 s +120"}},
        {"two back flips",
         {.air = 2, .turns = {-2, 0, 0}},
         {"2x BACK FLIP +1000", "AIR 2.0 s +200"}},
        {"a roll and a spin",
         {.turns = {0, 1, -1}},
         {"BARREL ROLL +400", "SPIN +300", "AIR 1.2 s +120"}},
        {"a flip landed a little short",
         {.turns = {-0.86f, 0, 0}},
         {"BACK FLIP +500", "AIR 1.2 s +120"}},
        {"most of a flip is no flip", {.turns = {-0.8f, 0, 0}}, {"AIR 1.2 s +120"}},
        {"a short jump, no airtime", {.air = 0.8f}, {}},
        {"rear wheels first",
         {.turns = {-1, 0, 0}, .firstSteps = 12},
         {"BACK FLIP +500", "AIR 1.2 s +120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrickTracker t;
        std::vector<Jump> jumps = Fly(c.script, t);
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_TRUE(jumps[0].clean);
        EXPECT_EQ(Texts(jumps[0]), c.tricks);
        EXPECT_FALSE(t.airborne());
    }
}

TEST(TrickTracker, ALandingOnTheRoofOrSideScoresNothingUntilTheCarIsBackOnItsWheels) {
    struct Case {
        const char* name;
        TrickTracker::Sample landing;
    } cases[] = {
        {"on the roof", {.wheelsDown = 0, .bodyTouch = true}},
        {"on its side", {.wheelsDown = 2, .tilt = 80, .bodyTouch = true}},
        {"all wheels down but askew", {.wheelsDown = 4, .tilt = 40}},
        {"so hard a wheel comes off", {.wheelsDown = 3, .wheels = 3, .tilt = 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrickTracker t;
        Script s{.turns = {-1, 0, 0}, .landing = c.landing, .landingSteps = 40};
        std::vector<Jump> jumps = Fly(s, t);
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_FALSE(jumps[0].clean);
        EXPECT_TRUE(jumps[0].tricks.empty());
        EXPECT_EQ(jumps[0].points(), 0);
        // Lying there it starts no new jump; put back on its wheels it drives on.
        EXPECT_FALSE(t.Step({.wheelsDown = 0}));
        EXPECT_FALSE(t.Step({.wheelsDown = 4, .tilt = 2}));
        EXPECT_FALSE(t.airborne());
    }
}

TEST(TrickTracker, HopsAndGrazesAreNotLandings) {
    TrickTracker t;
    // A hop over a bump is no jump at all.
    EXPECT_TRUE(Fly({.air = 0.3f}, t).empty());

    // A wheel touching a kicker's edge mid-flight: still the same jump, its time counted.
    TrickTracker grazed;
    for (int i = 0; i < 30; ++i) grazed.Step({.wheelsDown = 0, .spin = {-kTurn / 1.4f, 0, 0}});
    grazed.Step({.wheelsDown = 1, .spin = {-kTurn / 1.4f, 0, 0}});
    for (int i = 0; i < 39; ++i) {
        auto j = grazed.Step({.wheelsDown = 0, .spin = {-kTurn / 1.4f, 0, 0}});
        ASSERT_FALSE(j) << "step " << i;
    }
    std::optional<Jump> j;
    for (int i = 0; i < 15 && !j; ++i) j = grazed.Step({.wheelsDown = 4, .tilt = 3});
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->clean);
    EXPECT_NEAR(j->airtime, 1.4f, 0.05f);
    EXPECT_EQ(Texts(*j), (std::vector<std::string>{"BACK FLIP +500", "AIR 1.4 s +140"}));
}

}  // namespace
}  // namespace game::testing
