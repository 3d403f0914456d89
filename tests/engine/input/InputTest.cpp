/*
 * Plays simulated touches, mouse and key events into the static Input state and checks what game
 * code sees frame by frame. Simulate calls queue up changes, h.Frame() runs one engine frame that
 * makes them visible, and the getters are read after it. Edges such as a key going down show for a
 * single frame, while held states last until the release. Since Input is shared by the whole
 * process, it is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Resets Input before the engine's InputSystem is fetched, and again on the way out, so a key or
// finger left down by one test is not seen by the next.
struct InputTest : ::testing::Test {
    Harness h;
    void SetUp() override {
        Input::Reset();
        h.engine().System<InputSystem>();
    }
    void TearDown() override { Input::Reset(); }
    // Keeps the order of Input::touches(), so comparing the result also checks how many touches
    // there are.
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches()) out.push_back(t.phase);
        return out;
    }
};

using P = TouchPhase;

// Each row: events fed before each frame, and the phases of finger 7 seen in that frame.
TEST_F(InputTest, TouchPhasesAdvanceOncePerFrame) {
    struct Case {
        const char* name;
        // The outer index is the frame and the inner list holds the events sent before it. In the
        // first row Began and Ended both arrive before frame 0, yet Ended is held back to frame 1
        // and the touch is gone in frame 2.
        std::vector<std::vector<std::pair<Vec2, P>>> feeds;
        std::vector<std::vector<P>> seen;
    };
    const Case cases[] = {
        {"tap in one frame still shows Began, then Ended",
         {{{{1, 1}, P::Began}, {{1, 1}, P::Ended}}, {}, {}},
         {{P::Began}, {P::Ended}, {}}},
        {"hold goes stationary, drag moves",
         {{{{1, 1}, P::Began}}, {}, {{{5, 1}, P::Moved}}, {{{5, 1}, P::Ended}}},
         {{P::Began}, {P::Stationary}, {P::Moved}, {P::Ended}}},
        {"cancel ends the touch",
         {{{{1, 1}, P::Began}}, {{{1, 1}, P::Canceled}}, {}},
         {{P::Began}, {P::Canceled}, {}}},
        {"moves without a touch are ignored", {{{{1, 1}, P::Moved}}}, {{}}},
    };
    for (const Case& c : cases) {
        Input::Reset();
        for (size_t f = 0; f < c.seen.size(); ++f) {
            // A row may list fewer feeds than frames; the remaining frames then run without
            // events.
            if (f < c.feeds.size())
                for (auto& [pos, phase] : c.feeds[f]) Input::SimulateTouch(7, pos, phase);
            h.Frame();
            EXPECT_EQ(Phases(), c.seen[f]) << c.name << ", frame " << f;
        }
    }
}

TEST_F(InputTest, DeltaIsTheMovementSinceTheLastFrame) {
    Input::SimulateTouch(1, {10, 10}, P::Began);
    h.Frame();
    // Two moves in one frame add up: from (10, 10) by way of (14, 10) to (20, 13) gives a delta of
    // (10, 3), not the (6, 3) of the last move.
    Input::SimulateTouch(1, {14, 10}, P::Moved);
    Input::SimulateTouch(1, {20, 13}, P::Moved);
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 13));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 3));
    // With no new event the finger rests, so the delta must fall back to zero instead of
    // repeating.
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));
}

TEST_F(InputTest, LeftMouseButtonIsFingerZero) {
    // The pointer is placed before the press, so the touch begins at (30, 40).
    Input::SimulateMouseMove({30, 40});
    Input::SimulateMouseButton(0, true);
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::SimulateMouseMove({35, 40});
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SimulateMouseButton(0, false);
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The right button is not a touch.
    Input::SimulateMouseButton(1, true);
    h.Frame();
    // Finger 0's ended touch has gone by now, so a count of zero also shows that the right button
    // began none.
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::SimulateKey(KeyCode::Space, true);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    h.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // A repeated press while held is no new press.
    Input::SimulateKey(KeyCode::Space, true);
    h.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::SimulateKey(KeyCode::Space, false);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));  // out of range asks are safe
}

}  // namespace
