/*
 * Tests sequences, which lay tweens, pauses and callbacks on one timeline and play them as a
 * single tween. Record and Note write into events, so the tests can check order as well as values,
 * and Run moves time on. Steps are added before time moves; from then on the sequence drives its
 * children, and ends them when it is killed itself.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, AppendJoinIntervalCallbackRunInTimelineOrder) {
    float a = 0, b = 0, c = 0;
    Tween ta = Value(a, 1, 1), tb = Value(b, 1, 0.5f), tc = Value(c, 1, 1);
    Record(ta, "a");
    Record(tb, "b");
    Record(tc, "c");
    Sequence s = Tweens::Sequence();
    // Join starts b together with a, at 0 s. The pause then lasts from 1 to 1.5 s, the callback
    // sits at 1.5 s and c runs from there to 2.5 s.
    s.Append(ta).Join(tb).AppendInterval(0.5f).AppendCallback(Note("call")).Append(tc);
    s.OnComplete(Note("seq:complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children belong to the sequence now

    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    Run(1);  // 1.5 s: after the interval, the callback, then c begins
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_EQ(events,
              (Events{"a:start", "b:start", "b:complete", "a:complete", "call", "c:start"}));
    events.clear();
    Run(1);
    EXPECT_FLOAT_EQ(c, 1);
    // Finished children are kept until the whole sequence ends, so a:kill and b:kill come after
    // seq:complete.
    EXPECT_EQ(events, (Events{"c:complete", "seq:complete", "a:kill", "b:kill", "c:kill"}));
    EXPECT_FALSE(s.IsActive());
}

// 0.2 + 0.5 + 0.2 is not 0.9 in floats: the last child must still complete with the sequence.
TEST_F(Sequences, TheLastChildCompletesDespiteRounding) {
    float a = 0, b = 0;
    Tween last = Value(b, 1, 0.2f);
    Record(last, "last");
    Sequence s = Tweens::Sequence();
    s.Append(Value(a, 1, 0.2f)).AppendInterval(0.5f).Append(last);
    Run(1.2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (Events{"last:start", "last:complete", "last:kill"}));
}

TEST_F(Sequences, ChildDelayAndInsertAndPrepend) {
    float a = 0, b = 0;
    Tween ta = Value(a, 1, 1).SetDelay(0.5f);
    Sequence s = Tweens::Sequence();
    // At first a waits until 0.5 s and runs to 1.5 s, b runs from 0.25 to 0.75 s and the callback
    // sits at 1 s. PrependInterval then moves everything by 1 s, so b starts at 1.25 s and the
    // callback fires at 2 s.
    s.Append(ta)
        .Insert(0.25f, Value(b, 1, 0.5f))
        .InsertCallback(1.0f, Note("at1"))
        .PrependInterval(1);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);  // 1 + 0.5 delay + 1
    Run(1.5);
    EXPECT_FLOAT_EQ(a, 0);  // its own delay still runs
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(events.empty());
    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(events, Events{"at1"});
}

TEST_F(Sequences, OneLongFrameRunsEveryStepInOrder) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    // Both tweens write to v, so it ends at 10 only if they are applied in order even within one
    // frame.
    s.Append(Value(v, 5, 0.1f).OnComplete(Note("first")))
        .AppendCallback(Note("middle"))
        .Append(Value(v, 10, 0.1f).OnStart(Note("second")))
        .OnComplete(Note("done"));
    h.Frame(0.3);  // longer than the whole sequence (capped at 1/3 s)
    EXPECT_EQ(events, (Events{"first", "middle", "second", "done"}));
    EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(Sequences, RestartLoopsReturnToStartValuesAndRerunCallbacks) {
    float a = 0, b = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Value(a, 1, 0.5f)).AppendCallback(Note("mid")).Append(Value(b, 1, 0.5f));
    // Each loop lasts 1 s with the callback at its 0.5 s mark, so by 1.25 s it has fired once, and
    // a and b have gone back to 0 for the second loop.
    s.SetLoops(3).OnComplete(Note("done"));
    Run(1.25);  // a quarter into the second loop
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(events, Events{"mid"});
    Run(1.75);
    EXPECT_EQ(events, (Events{"mid", "mid", "mid", "done"}));
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(Sequences, RestartPlaysEverythingAgain) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    s.AppendCallback(Note("begin")).Append(Value(v, 1, 0.5f)).AppendCallback(Note("end"));
    // Keeps the finished sequence alive; otherwise it would be killed on completion and could not
    // be restarted.
    s.SetAutoKill(false);
    Run(0.5);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    // Restart puts v back at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(v, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(events, (Events{"begin", "end", "begin", "end"}));
}

TEST_F(Sequences, YoyoPlaysBackwards) {
    float a = 0, b = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Value(a, 1, 0.5f)).Append(Value(b, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // The way back began at 1 s, so this is position 0.75 s on the timeline: b is half undone and
    // a not yet touched.
    Run(1.25);  // a quarter back from the end
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // At 1.75 s the position is 0.25 s, halfway through a.
    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, KillingTheSequenceKillsItsChildrenWithoutCompleting) {
    float v = 0;
    Tween child = Value(v, 1, 1);
    Record(child, "child");
    Sequence s = Tweens::Sequence();
    s.Append(child).OnComplete(Note("seq:complete"));
    Run(0.5);
    // Kill leaves v where it stands, at 0.5, and ends the child too; neither of them reports
    // completion.
    s.Kill();
    Run(1);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(events, (Events{"child:start", "child:kill"}));
}

TEST_F(Sequences, NestedSequenceAndLateAddsAreRefused) {
    float v = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(Value(v, 1, 0.5f)).AppendCallback(Note("inner"));
    Sequence outer = Tweens::Sequence();
    // A sequence can be appended like a tween: inner runs from 0.5 to 1 s, and its callback at 1 s
    // comes just before outer's.
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    Run(0.75);
    EXPECT_FLOAT_EQ(v, 0.5f);
    float late = 0;
    outer.Append(Value(late, 1, 0.1f));  // refused: the sequence is running; the tween runs alone
    // Also long enough for the 0.1 s tween to finish on its own.
    Run(0.25);
    EXPECT_EQ(events, (Events{"inner", "outer"}));
    EXPECT_FLOAT_EQ(late, 1);
}

}  // namespace
}  // namespace engine
