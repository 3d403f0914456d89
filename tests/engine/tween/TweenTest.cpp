/*
 * Steps single tweens through time and compares the tweened value, the callback log and the
 * handle's state at chosen moments. The tweens read and write locals through captured references,
 * so those locals must outlive the frames that are run. Frames of 1/8 s are exact in binary, so
 * delays and loop ends fall right on a frame. Value sets linear easing, which makes an expected
 * number start plus change times elapsed fraction unless a test picks another ease.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, DefaultEaseIsQuadraticOut) {
    float v = 0;
    // Calls Tweens::To directly because Value would set linear easing and hide the default.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 6.0f);  // 8 x (1 - 0.5^2)
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 8.0f);
}

TEST_F(TweenBasics, CurveEasing) {
    float v = 0;
    AnimationCurve stepUp = AnimationCurve::Linear(0, 0, 1, 2);  // overshoots to twice the change
    Value(v, 10, 1).SetEase(stepUp);
    Run(0.5);
    // The curve reads 1 at half time, the whole change from 0 to 10, with half the duration still
    // left.
    EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(TweenBasics, DelayPostponesStartAndStartValueIsReadThen) {
    float v = 0;
    Tween t = Value(v, 10, 1).SetDelay(0.5f);
    Record(t, "t");
    Run(0.375);
    EXPECT_TRUE(events.empty());
    v = 4;  // moved by someone else while the tween waits
    // The fourth frame ends the delay exactly, with no progress made yet, so v still holds the 4
    // set from outside.
    Run(0.125);
    EXPECT_FLOAT_EQ(v, 4);
    Run(0.5);
    EXPECT_EQ(events, Events{"t:start"});
    EXPECT_FLOAT_EQ(v, 7);  // halfway from 4, not from 0
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Run(0.5);
    EXPECT_EQ(events, (Events{"t:start", "t:complete", "t:kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, Loops) {
    struct Case {
        LoopType type;
        int loops;
        float at1_5, atEnd;
    } cases[] = {
        {LoopType::Restart, 2, 5, 10},
        {LoopType::Yoyo, 2, 5, 0},
        {LoopType::Yoyo, 3, 5, 10},
        {LoopType::Incremental, 3, 15, 30},
    };
    // At 1.5 s each case is halfway through its second loop: Restart is at 5 again, Yoyo passes 5
    // on its way back, Incremental adds the first loop's 10 and reaches 15. An even Yoyo count
    // ends at the start value, an odd one at the end value.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        float v = 0;
        bool done = false;
        Tween t = Value(v, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
        Run(0.25);
        EXPECT_FLOAT_EQ(v, 2.5f);
        Run(1.25);
        EXPECT_FLOAT_EQ(v, c.at1_5);
        EXPECT_FALSE(done);
        Run(c.loops - 1.5);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_TRUE(done);
        // Read after the tween has ended: the handle still knows its duration, here counted over
        // all loops.
        EXPECT_FLOAT_EQ(t.Duration(true), float(c.loops));
    }
}

TEST_F(TweenBasics, EndlessLoopsNeverComplete) {
    float v = 0;
    bool done = false;
    Tween t = Value(v, 10, 1).SetLoops(-1).OnComplete([&] { done = true; });
    Run(100.25);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(done);
    t.Complete();  // finishes the loop in progress
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, KillStopsWithoutCompleting) {
    float v = 0;
    Tween t = Value(v, 10, 1);
    Record(t, "t");
    Run(0.5);
    t.Kill();
    Run(1);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_EQ(events, (Events{"t:start", "t:kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    t.Kill(true);  // a second kill is harmless and does not complete
    EXPECT_FLOAT_EQ(v, 5);
}

TEST_F(TweenBasics, KillWithCompleteJumpsToTheEnd) {
    float v = 0;
    Tween t = Value(v, 10, 1).SetDelay(2);
    Record(t, "t");
    // No frame has run, so this one call has to skip the 2 s delay, read the start value and fire
    // all three callbacks in order.
    t.Kill(true);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(events, (Events{"t:start", "t:complete", "t:kill"}));
}

TEST_F(TweenBasics, EmptyAndKilledHandlesAreSafe) {
    Tween none;
    none.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([] {}).Play();
    none.Kill(true);
    none.Complete();
    none.Restart();
    none.Goto(1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0);
}

TEST_F(TweenBasics, PausePlayRestartGoto) {
    float v = 0;
    // With auto-kill on, the tween would be gone after completing and Restart would find nothing
    // to run.
    Tween t = Value(v, 10, 1).SetAutoKill(false);
    Run(0.25);
    t.Pause();
    Run(1);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Run(0.25);
    EXPECT_FLOAT_EQ(v, 5);
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(v, 7.5f);
    Run(0.5);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept alive: auto-kill is off
    t.Restart();
    EXPECT_FLOAT_EQ(v, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 5);
}

TEST_F(TweenBasics, RestartFromTheCompleteCallbackKeepsTheTween) {
    float v = 0;
    int runs = 0;
    Tween t = Value(v, 1, 0.25f);
    t.OnComplete([&] {
        // Restarting here has to win over the auto-kill that follows completion. Ends come at
        // 0.25, 0.5 and 0.75 s; the third does not restart, so the tween dies.
        if (++runs < 3) t.Restart();
    });
    Run(1);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, ZeroDurationSetsTheEndOnTheFirstStep) {
    float v = 0;
    bool done = false;
    Value(v, 3, 0).OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(v, 0);
    h.Frame(kStep);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenBasics, RelativeAndFrom) {
    float a = 2, b = 2;
    Value(a, 3, 1).SetRelative();
    Value(b, 10, 1).From();
    EXPECT_FLOAT_EQ(b, 10);  // From applies the start at once
    Run(1);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 2);
}

TEST_F(TweenBasics, ScaledTimeStopsAtTimeScaleZeroRealTimeGoesOn) {
    float scaled = 0, real = 0;
    Value(scaled, 1, 1);
    Value(real, 1, 1).SetUpdate(true);
    SetTimeScale(0);
    Run(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 1);
    SetTimeScale(2);
    Run(0.25);
    // A quarter second at double scale is 0.5 s of scaled time; the frozen 2 s added nothing.
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenBasics, OtherValueTypes) {
    Vec3 p(0);
    Color c = Color::Black();
    Quat q = math::Identity();
    const Quat quarter = math::Euler(0, 90, 0);
    Tweens::To([&] { return p; }, [&](Vec3 x) { p = x; }, Vec3(2, 4, 6), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](Quat x) { q = x; }, quarter, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(glm::distance(p, Vec3(1, 2, 3)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_NEAR(math::Angle(q, math::Euler(0, 45, 0)), 0, 0.01f);  // slerp, not a component blend
}

}  // namespace
}  // namespace engine
