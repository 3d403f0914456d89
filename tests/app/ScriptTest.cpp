#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"

namespace app {
namespace {

TEST(Script, ParsesCommandsAndReportsTheBadLine) {
    Script s;
    std::string error;
    ASSERT_TRUE(s.Parse("# warm up\n\n10 tap 100 200\n12 key UpArrow down\n13 down 5 6 2\n20 quit\n", error))
        << error;
    EXPECT_EQ(s.size(), 4u);
    const std::pair<const char*, const char*> bad[] = {
        {"tap 1 2", "line 1: expected a frame number"},
        {"1 tap 1", "line 1: expected x and y"},
        {"1 key Hyper down", "line 1: expected a key name"},
        {"1 key A sideways", "line 1: expected down or up"},
        {"\n2 jump", "line 2: unknown command jump"},
    };
    for (auto& [text, message] : bad) {
        EXPECT_FALSE(s.Parse(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Script, FeedsInputOnItsFrame) {
    engine::Harness h;
    engine::Input::Reset();
    Script s;
    std::string error;
    ASSERT_TRUE(s.Parse("3 key Space down\n5 quit\n", error));
    EXPECT_FALSE(s.Apply(2));
    EXPECT_FALSE(s.Apply(3));
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(s.Apply(5));
    engine::Input::Reset();
}

}  // namespace
}  // namespace app
