/*
 * Saves control settings to an in-memory store, reads them into a second object, then plants bad
 * values to see them corrected on load.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/store/MemoryStore.h"
#include "game/profile/ControlSettings.h"

namespace game {
namespace {

TEST(ControlSettings, KeptInTheStoreAndHeldInsideTheirLimits) {
    engine::MemoryStore store;
    ControlSettings s;
    s.SetScheme(2);
    s.SetCameraDistance(8);
    s.SetHeight01(1);
    s.Save(store);
    ControlSettings read;
    read.Load(store);
    EXPECT_EQ(read.scheme, 2);
    EXPECT_FLOAT_EQ(read.cameraDistance, 8);
    EXPECT_FLOAT_EQ(read.cameraHeight, ControlSettings::kMaxHeight);

    // Values written by hand or by another version come back inside the limits.
    store.SetInt(ControlSettings::kSchemeKey, 9);
    store.SetFloat(ControlSettings::kDistanceKey, 500);
    // NaN has no nearest limit to be clamped to, so the height returns to its default, while the
    // distance of 500 stops at the maximum and the unknown scheme 9 becomes 0.
    store.SetFloat(ControlSettings::kHeightKey, std::numeric_limits<float>::quiet_NaN());
    read.Load(store);
    EXPECT_EQ(read.scheme, 0);
    EXPECT_FLOAT_EQ(read.cameraDistance, ControlSettings::kMaxDistance);
    EXPECT_FLOAT_EQ(read.cameraHeight, ControlSettings::kDefaultHeight);
    read.SetDistance01(-3);
    EXPECT_FLOAT_EQ(read.distance01(), 0);
}

}  // namespace
}  // namespace game
