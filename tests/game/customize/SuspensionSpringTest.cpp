/*
 * Raises a car's suspension to its full height in a fresh world for each frame rate and follows
 * the chassis for six simulated seconds. The height must stay finite and near the target
 * throughout, and end within 0.01 of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "game/customize/CarCustomizeProperty.h"
#include "game/customize/SuspensionSpring.h"

namespace game {
namespace {

// A new ride height settles with a bounce however slowly the game draws, and the body never
// leaves the car.
TEST(SuspensionSpringTest, ANewHeightSettlesAtAnyFrameRate) {
    for (double fps : {8.0, 15.0, 20.0, 30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        engine::Harness h;
        engine::GameObject* car = engine::GameObject::Create("Car");
        engine::GameObject::Create(SuspensionSpring::kChassisName, &car->transform())
            ->transform()
            .SetLocalPosition({0, 0.5f, 0});
        SuspensionSpring* spring = SuspensionSpring::Ensure(*car);
        ASSERT_NE(spring, nullptr);
        const float rest = spring->RestPosition().y;
        spring->Place(1);
        // Place(1) asks for the full travel, so the target is the rest height plus the whole
        // maximum distance.
        const float target = rest + CarCustomizeProperty::maxSuspensionDistance;
        float farthest = 0;
        // The simulated time stays the same while the step changes: 48 frames at 8 fps, 864 at
        // 144.
        for (int i = 0; i < int(6 * fps); ++i) {
            h.Frame(1 / fps);
            const float y = spring->chassis->position().y;
            ASSERT_TRUE(std::isfinite(y));
            farthest = std::max(farthest, std::fabs(y - target));
        }
        EXPECT_LT(farthest, 0.3f);
        EXPECT_NEAR(spring->chassis->position().y, target, 0.01f);
    }
}

}  // namespace
}  // namespace game
