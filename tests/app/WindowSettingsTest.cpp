/*
 * Checks how a remembered window and the command line combine into the platform's options, using a
 * store in memory. RememberWindow writes the placement, and ApplyRememberedWindow fills in a fresh
 * PlatformOptions from it.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/WindowSettings.h"
#include "engine/store/MemoryStore.h"

namespace app {
namespace {

TEST(WindowSettings, RememberedWindowComesBackUnlessTheSizeIsGiven) {
    engine::MemoryStore store;
    Options defaults;
    engine::PlatformOptions first;
    ApplyRememberedWindow(store, defaults, first);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    EXPECT_FALSE(first.hasPosition);
    EXPECT_FALSE(first.clampToDisplay);

    // The values are x, y, width, height and fullscreen, in that order.
    RememberWindow(store, {200, 150, 1600, 900, true});
    engine::PlatformOptions again;
    ApplyRememberedWindow(store, defaults, again);
    EXPECT_EQ(again.width, 1600);
    EXPECT_EQ(again.height, 900);
    EXPECT_TRUE(again.hasPosition);
    EXPECT_EQ(again.x, 200);
    EXPECT_EQ(again.y, 150);
    EXPECT_TRUE(again.fullscreen);
    EXPECT_TRUE(again.clampToDisplay);

    Options sized;
    // A size that was asked for sets aside the whole remembered placement: position and fullscreen
    // are dropped along with the size.
    sized.width = 800, sized.height = 600, sized.sizeGiven = true;
    engine::PlatformOptions asked;
    ApplyRememberedWindow(store, sized, asked);
    EXPECT_EQ(asked.width, 800);
    EXPECT_EQ(asked.height, 600);
    EXPECT_FALSE(asked.hasPosition);
    EXPECT_FALSE(asked.fullscreen);
}

TEST(WindowSettings, NonsenseInTheStoreKeepsTheDefaults) {
    engine::MemoryStore store;
    // One value is negative and the other far too large. Neither is taken, so there is no
    // remembered window to clamp to the display.
    store.SetInt("window_width", -5);
    store.SetInt("window_height", 100000);
    engine::PlatformOptions out;
    ApplyRememberedWindow(store, Options{}, out);
    EXPECT_EQ(out.width, 1280);
    EXPECT_EQ(out.height, 720);
    EXPECT_FALSE(out.clampToDisplay);
}

}  // namespace
}  // namespace app
