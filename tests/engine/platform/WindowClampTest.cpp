/*
 * Runs a table of remembered window geometries through ClampWindowToDisplay against a single
 * usable area, and compares position, size and the fullscreen flag with the expected row.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

TEST(WindowClamp, RememberedWindowStaysOnTheUsableArea) {
    struct Case {
        const char* what;
        WindowGeometry in;
        WindowGeometry out;
    };
    // A 1920x1040 usable area starting at (0, 40), below a top panel.
    const Case cases[] = {
        {"fits: unchanged", {100, 100, 1280, 720, false}, {100, 100, 1280, 720, false}},
        {"larger than the screen: shrunk to it",
         {0, 0, 3840, 2160, false},
         {0, 40, 1920, 1040, false}},
        {"off the right edge: slid back",
         {1800, 100, 1280, 720, false},
         {640, 100, 1280, 720, false}},
        {"left of and above the area: slid in",
         {-500, -20, 800, 600, true},
         {0, 40, 800, 600, true}},
        {"tiny: grown to the minimum", {10, 50, 10, 10, false}, {10, 50, 64, 64, false}},
    };
    for (const Case& c : cases) {
        // The last four arguments are the area's origin and size. A window at x 1800 and 1280 wide
        // would end at 3080, past the right edge at 1920, so x becomes 1920 - 1280 = 640.
        WindowGeometry got = ClampWindowToDisplay(c.in, 0, 40, 1920, 1040);
        EXPECT_EQ(got.x, c.out.x) << c.what;
        EXPECT_EQ(got.y, c.out.y) << c.what;
        EXPECT_EQ(got.width, c.out.width) << c.what;
        EXPECT_EQ(got.height, c.out.height) << c.what;
        EXPECT_EQ(got.fullscreen, c.out.fullscreen) << c.what;
    }
}

}  // namespace
}  // namespace engine
