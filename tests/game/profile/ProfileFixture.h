#pragma once
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/TestHarness.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/UserData.h"

namespace game::testing {

// A headless engine with an empty in-memory store, no profile loaded, and "now" pinned.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override { SetNow(2026, 3, 10, 12, 0, 0); }
    static void SetNow(int y, int mo, int d, int h, int mi, int s) {
        engine::DateTime::SetNowOverride(
            engine::DateTime::FromCivil(y, mo, d, h, mi, s).UnixSeconds());
    }
    // Saves now, then loads again as a launch at the given time would.
    static void RelaunchAt(int y, int mo, int d, int h, int mi, int s) {
        UserData::Save();
        UserData::current.reset();
        UserData::isLoaded = false;
        SetNow(y, mo, d, h, mi, s);
        UserData::Load(false);
    }
    static UserData& U() { return *UserData::current; }

    engine::Harness harness;
};

}  // namespace game::testing
