/*
 * Parses script text into a Script and steps it by hand, with no game running. The tests call
 * Apply with frame numbers of their own choosing, so the frame on which a command runs, waits or
 * times out can be worked out exactly. Tests that step a script first set up an engine Harness.
 * Parsing again on the same Script starts it over, and the test then counts frames from 0 again.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

TEST(Script, ParsesCommandsAndReportsTheBadLine) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# warm up\n\n10 tap 100 200\n12 key UpArrow down\n13 down 5 6 2\n"
                "+0 wait Home\n+5 press Play\n+0 log Level 1\n0 timeout 60\n20 quit\n",
                error))
        << error;
    // Ten lines give eight commands: the comment and the blank line do not count.
    EXPECT_EQ(s.size(), 8u);
    const std::pair<const char*, const char*> bad[] = {
        {"tap 1 2", "line 1: expected a frame number"},
        {"+x tap 1 2", "line 1: expected a frame number"},
        {"1 tap 1", "line 1: expected x and y"},
        {"1 key Hyper down", "line 1: expected a key name"},
        {"1 key A sideways", "line 1: expected down or up"},
        {"1 press", "line 1: expected a name or text after press"},
        {"1 timeout 0", "line 1: expected a number of frames"},
        {"1 quality 3", "line 1: expected 0, 1 or 2"},
        {"1 measure home", "line 1: expected a name and a number of frames"},
        {"1 car flying", "line 1: unknown car reading flying"},
        {"1 car speed = 60", "line 1: expected > or < and a number after car speed"},
        {"1 car pitch >", "line 1: expected > or < and a number after car pitch"},
        {"\n2 jump", "line 2: unknown command jump"},
    };
    // The same Script and error string serve every entry, so each failure must overwrite the
    // message of the one before.
    for (auto& [text, message] : bad) {
        EXPECT_FALSE(s.Parse(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

// An endless or oversized script is refused at its cap, at once.
TEST(Script, AnEndlessScriptIsRefused) {
    Script s;
    std::string error;
    // The device never reaches an end of file, so only a cap on the bytes read can stop the load.
    EXPECT_FALSE(s.Load("/dev/zero", error));
    EXPECT_EQ(error, "cannot read the script /dev/zero (larger than 1048576 bytes)");
}

TEST(Script, FeedsInputOnItsFrame) {
    engine::Harness h;
    // Input state is static: it is cleared here and again at the end so that a held Space does not
    // leak between tests.
    engine::Input::Reset();
    Script s;
    std::string error;
    ASSERT_TRUE(s.Parse("3 key Space down\n5 quit\n", error));
    EXPECT_EQ(s.Apply(2), Script::Step::Running);
    EXPECT_EQ(s.Apply(3), Script::Step::Running);
    // The key fed in by Apply(3) is looked for only after BeginFrame, the order in which a frame
    // would see it.
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_EQ(s.Apply(5), Script::Step::Quit);
    engine::Input::Reset();
}

// Waits hold the commands after them; relative frames count from when the wait was met.
TEST(Script, WaitsForObjectsButtonsAndLogLinesInOrder) {
    engine::Harness h;
    Script s;
    std::string error;
    ASSERT_TRUE(s.Parse("0 wait Home\n+0 press Play\n+0 log Level loaded\n+3 quit\n", error));
    long long frame = 0;
    // Steps up to the given number of frames and stops early on Quit or Failed. The counter moves
    // on even for the call that ends the run, so afterwards it is one past the last frame applied.
    auto run = [&](int frames) {
        Script::Step step = Script::Step::Running;
        for (int i = 0; i < frames && step == Script::Step::Running; ++i) step = s.Apply(frame++);
        return step;
    };
    EXPECT_EQ(run(10), Script::Step::Running);  // no Home yet
    engine::GameObject* home = engine::GameObject::Create("Home");
    engine::GameObject* play = engine::GameObject::Create("Play", &home->transform());
    int presses = 0;
    auto* button = play->AddComponent<engine::Button>();
    // A button that is found but not interactable holds the script at the press; the command is
    // neither skipped nor failed.
    button->interactable = false;
    button->onClick.AddListener([&] { ++presses; });
    EXPECT_EQ(run(10), Script::Step::Running);  // Play cannot be pressed yet
    button->interactable = true;
    EXPECT_EQ(run(3), Script::Step::Running);
    EXPECT_EQ(presses, 1);  // not laid out, so pressed from code
    // A button is found by the label it shows too.
    auto* label =
        engine::GameObject::Create("Label", &play->transform())->AddComponent<engine::Text>();
    // The object is still called Play, so START can only match through the text of its child.
    label->text = "START";
    ASSERT_TRUE(s.Parse("0 press START\n", error));
    frame = 0;
    EXPECT_EQ(run(3), Script::Step::Running);
    EXPECT_EQ(presses, 2);
    ASSERT_TRUE(s.Parse("0 wait Home\n+0 press Play\n+0 log Level loaded\n+3 quit\n", error));
    frame = 0;
    EXPECT_EQ(run(3), Script::Step::Running);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(run(10), Script::Step::Running);  // waiting for the log line
    engine::Log::Info("Level loaded: 1");
    // The line was logged before this frame is applied, so this is the frame on which the wait is
    // met.
    long long met = frame;
    EXPECT_EQ(run(10), Script::Step::Quit);
    // If the wait is met on frame 20, the quit runs on frame 23 and the counter stops at 24, hence
    // 4 and not 3.
    EXPECT_EQ(frame - met, 4);  // the quit ran three frames after the log line was seen
}

TEST(Script, AWaitThatRunsOutFailsTheRunNamingTheLine) {
    engine::Harness h;
    Script s;
    std::string error;
    ASSERT_TRUE(s.Parse("0 timeout 5\n0 wait Nowhere\n", error));
    Script::Step step = Script::Step::Running;
    // Twenty frames are well past the timeout of 5, so a wait that never gives up ends the loop as
    // Running and fails the check below.
    for (long long f = 0; f < 20 && step == Script::Step::Running; ++f) step = s.Apply(f);
    EXPECT_EQ(step, Script::Step::Failed);
    EXPECT_EQ(s.failure(), "line 2: \"Nowhere\" never showed after 5 frames");
    // Unlike log, which waits for its line, expect-log fails on the very frame it runs if the line
    // is not there.
    ASSERT_TRUE(s.Parse("0 expect-log never written\n", error));
    EXPECT_EQ(s.Apply(0), Script::Step::Failed);
}

}  // namespace
}  // namespace app
