/*
 * Checks when coroutines and delayed calls resume, and that they end with the component they
 * belong to. Components defined here record their progress in step lists or counters, and the
 * harness moves time in small frames between the checks. Waits come in scaled, real, fixed-step,
 * next-frame and condition forms, which differ in what a time scale of 0 does to them. The waits
 * are checked a little before or after their due time, not exactly on it, because time moves in
 * whole frames.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"

namespace engine {
namespace {

struct Runner : Component {
    std::vector<std::string> steps;
    bool flag = false;

    // Goes through the wait kinds one after another and leaves a word after each, so the last
    // entry in steps tells which wait it is now held at.
    Routine Timed() {
        steps.push_back("begin");
        co_await WaitForSeconds(1.0f);
        steps.push_back("scaled");
        co_await WaitForSecondsRealtime(1.0f);
        steps.push_back("real");
        co_await NextFrame();
        steps.push_back("frame");
        co_await WaitUntil([this] { return flag; });
        steps.push_back("until");
    }
    Routine Child() {
        co_await WaitForSeconds(0.5f);
        steps.push_back("child");
    }
    // Awaiting another routine holds this one until the child has finished, so "child" must come
    // before "parent".
    Routine Parent() {
        co_await Child();
        steps.push_back("parent");
    }
};

TEST(Routines, WaitKindsResumeInOrder) {
    Harness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Timed());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    // 0.9 s is short of the one second wait; the next 0.2 s brings it to 1.1 s and past it.
    h.Seconds(0.9);
    EXPECT_EQ(r->steps.size(), 1u);
    h.Seconds(0.2);
    EXPECT_EQ(r->steps.back(), "scaled");
    h.engine().clock().timeScale = 0;  // real-time waits go on while the game is paused
    // 1.05 s covers the real-time second and leaves frames over for NextFrame, so both steps have
    // passed and the routine now waits for the flag.
    h.Seconds(1.05);
    EXPECT_EQ(r->steps.back(), "frame");
    h.Frames(3);
    EXPECT_EQ(r->steps.back(), "frame");
    r->flag = true;
    h.Frame();
    EXPECT_EQ(r->steps.back(), "until");
    // A finished routine is dropped from the engine's list rather than kept there.
    EXPECT_EQ(h.engine().routines().Count(), 0u);
}

// A wait counted in fixed steps ends right after the same step whatever the frames are, and
// stands still while the game is paused.
TEST(Routines, FixedTimeWaitEndsAtTheSameStepAtAnyFrameRate) {
    struct Stepper : Component {
        int steps = 0, resumedAfter = -1;
        void FixedUpdate() override { ++steps; }
        Routine Wait() {
            co_await WaitForFixedSeconds(1.0f);
            resumedAfter = steps;
        }
    };
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.05}) {
        SCOPED_TRACE(frame);
        Harness h;
        auto* s = GameObject::Create("s")->AddComponent<Stepper>();
        // Takes the component through its first frame without letting time pass before the wait
        // begins.
        h.Frame(0);
        s->StartCoroutine(s->Wait());
        Time::SetTimeScale(0);
        h.Seconds(2, frame);
        EXPECT_EQ(s->resumedAfter, -1);
        Time::SetTimeScale(1);
        h.Seconds(1.5, frame);
        // One second is 50 fixed steps of 0.02 s. The counter is read at the moment of resuming,
        // so a wait that ended a step late at some frame rate would show 51.
        EXPECT_EQ(s->resumedAfter, 50);
    }
}

TEST(Routines, ScaledWaitStopsWhilePaused) {
    Harness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    h.engine().clock().timeScale = 0;
    r->StartCoroutine(r->Timed());
    h.Seconds(3);
    EXPECT_EQ(r->steps.size(), 1u);
}

TEST(Routines, NestedRoutineCompletesBeforeParentContinues) {
    Harness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Parent());
    h.Seconds(0.6);
    h.Frame();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"child", "parent"}));
}

TEST(Routines, StoppedWithTheirComponent) {
    Harness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    // The handle stays usable after the routine has stopped and even after the component is
    // destroyed, as the last part of this test relies on.
    Coroutine c = r->StartCoroutine(r->Timed());
    EXPECT_TRUE(c.Running());
    // Disabling ends the routine for good and does not merely pause it: two more seconds add no
    // step.
    r->SetEnabled(false);
    EXPECT_FALSE(c.Running());
    h.Seconds(2);
    EXPECT_EQ(r->steps.size(), 1u);

    r->SetEnabled(true);
    c = r->StartCoroutine(r->Timed());
    DestroyImmediate(&r->gameObject());
    EXPECT_FALSE(c.Running());
    h.Seconds(2);
}

TEST(Routines, InvokeRunsOnceCancelStopsIt) {
    Harness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    int calls = 0, repeats = 0;
    r->Invoke("Once", 0.5f, [&] { ++calls; });
    r->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeats; });
    r->Invoke("Never", 0.5f, [&] { ADD_FAILURE(); });
    // Cancelling by name leaves the other calls alone, while CancelInvoke without a name further
    // down stops what is left, including the repeating one.
    r->CancelInvoke("Never");
    EXPECT_TRUE(r->IsInvoking("Once"));
    EXPECT_FALSE(r->IsInvoking("Never"));
    h.Seconds(1.01);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->IsInvoking("Once"));
    // With a first delay of 0, ticks are due at about 0, 0.25, 0.5, 0.75 and 1.0 s. Four are
    // demanded, so the last may fall just outside the time run.
    EXPECT_GE(repeats, 4);
    r->CancelInvoke();
    int at = repeats;
    h.Seconds(1);
    EXPECT_EQ(repeats, at);
}

// Scheduling from OnDestroy would leave a call holding a component that is about to be freed.
struct LastWords : Component {
    // Lives in the test and not in the component, so it can still be read once the component is
    // freed. The flags begin as true, so a false can only come from OnDestroy having run and been
    // refused.
    struct Seen {
        int calls = 0;
        bool routineStarted = true, invoking = true, repeating = true;
    };
    Seen* seen = nullptr;
    // Takes the pointer as a parameter, which the coroutine keeps for itself; reading the member
    // after the wait would touch a component that may be gone.
    Routine Later(Seen* s) {
        co_await NextFrame();
        ++s->calls;
    }
    void OnDestroy() override {
        Seen* s = seen;
        s->routineStarted = static_cast<bool>(StartCoroutine(Later(s)));
        Invoke("Later", 0.1f, [s] { ++s->calls; });
        InvokeRepeating("Tick", 0.0f, 0.1f, [s] { ++s->calls; });
        s->invoking = IsInvoking("Later");
        s->repeating = IsInvoking("Tick");
    }
};

TEST(Routines, NothingStartsOnAComponentBeingDestroyed) {
    Harness h;
    // The three ways are destroying the component at the end of the frame, destroying its whole
    // object, and destroying the component at once. The second after it is long enough for any
    // call that had slipped through to raise the count.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        LastWords::Seen seen;
        auto* c = GameObject::Create("w")->AddComponent<LastWords>();
        c->seen = &seen;
        h.Frame();
        if (way == 0) Destroy(c);
        if (way == 1) Destroy(&c->gameObject());
        if (way == 2) DestroyImmediate(c);
        h.Frame();
        h.Seconds(1.0);
        EXPECT_FALSE(seen.routineStarted);
        EXPECT_FALSE(seen.invoking);
        EXPECT_FALSE(seen.repeating);
        EXPECT_EQ(seen.calls, 0);
    }
}
}  // namespace
}  // namespace engine
