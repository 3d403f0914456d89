#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/AutopilotDriver.h"
#include "scenes/play/LevelRun.h"

namespace game {
namespace {

using namespace engine;

// Flat ground, a straight route along +X from the origin, and the run car on it.
struct Fixture {
    Harness h;
    AutopilotDriver* driver = nullptr;
    CarController* car = nullptr;
    float restHeight = 0;

    explicit Fixture(std::vector<LevelSpeedHint> hints) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(600, 1, 600);
        auto* route = GameObject::Create("Route")->AddComponent<Spline>();
        route->SetPoints({{Vec3(0, 0, 0)}, {Vec3(100, 0, 0)}, {Vec3(200, 0, 0)}});
        driver = GameObject::Create("Autopilot")->AddComponent<AutopilotDriver>();
        driver->route = route;
        driver->settings.hints = std::move(hints);
        car = scenes::play::SpawnRunCar(Vec3(20, 0.6f, 0), false);
        h.Seconds(1.5, 0.02);
        restHeight = car->transform().position().y;  // settled on its springs
    }

    // The car at `at` (its height: resting on the ground), heading along +X at `speed`.
    DriveInput At(const Vec3& at, float speed) {
        // Placed on its springs, then a few steps at that speed.
        car->transform().SetPositionAndRotation(Vec3(at.x, restHeight, at.z),
                                                math::Euler(0, 90, 0));
        for (int i = 0; i < 6; ++i) {
            Vec3 v = car->body().velocity();
            car->body().SetVelocity(Vec3(speed, v.y, 0));
            h.Frame(0.02);
        }
        EXPECT_TRUE(car->AnyWheelGrounded());
        return driver->Decide(*car);
    }
};

TEST(AutopilotDriver, SteersBackOntoTheLineAndHoldsTheHintedSpeed) {
    Fixture f({{0, 15}});
    struct Case {
        Vec3 at;
        float speed;
        float steerSign;  // -1 left, 0 straight, 1 right
        bool throttle, brake;
    } cases[] = {
        {{30, 0.45f, 0}, 10, 0, true, false},   // on the line, too slow
        {{30, 0.45f, 4}, 15, 1, false, false},  // left of the line (+Z is left): steer right
        {{30, 0.45f, -4}, 15, -1, false, false},
        {{30, 0.45f, 0}, 25, 0, false, true},  // far too fast: brake
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at z " << c.at.z << " speed " << c.speed);
        DriveInput in = f.At(c.at, c.speed);
        if (c.steerSign == 0)
            EXPECT_NEAR(in.steer, 0, 0.05f);
        else
            EXPECT_GT(in.steer * c.steerSign, 0.1f);
        EXPECT_EQ(in.throttle > 0.4f, c.throttle) << in.throttle;
        EXPECT_EQ(in.brake > 0, c.brake) << in.brake;
    }
}

TEST(AutopilotDriver, BrakesAheadOfASlowHintButNeverOnALaunch) {
    Fixture slow({{0, 25}, {60, 8}});
    EXPECT_GT(slow.At({40, 0.45f, 0}, 25).brake, 0) << "20 m before a 25 -> 8 slow-down";
    EXPECT_GT(slow.At({10, 0.45f, 0}, 25).throttle, 0) << "far enough away to keep going";

    Fixture launch({{0, 30}, {30, 10, true}});
    DriveInput in = launch.At({40, 0.45f, 0}, 25);
    EXPECT_EQ(in.brake, 0) << "a jump is taken at speed";
}

// The measuring variant scales every hint and moves the line sideways; the defaults leave the
// driver as the level describes it.
TEST(AutopilotDriver, AVariantScalesTheSpeedsAndShiftsTheLine) {
    Fixture f({{0, 15}});
    struct Restore {
        ~Restore() { AutopilotDriver::variant = {}; }
    } restore;
    AutopilotDriver::variant = {2, 0};
    DriveInput fast = f.At({30, 0.45f, 0}, 25);
    EXPECT_GT(fast.throttle, 0.4f) << "15 m/s doubled is above 25";
    EXPECT_EQ(fast.brake, 0);
    AutopilotDriver::variant = {1, 4};
    EXPECT_GT(f.At({30, 0.45f, 0}, 15).steer, 0.1f) << "a line 4 m right of the centre";
    AutopilotDriver::variant = {1, -4};
    EXPECT_LT(f.At({30, 0.45f, 0}, 15).steer, -0.1f);
}

// The driver only drives while the player could: with control off it holds the handbrake.
TEST(AutopilotDriver, DrivesOnlyAnAutopilotCarAndOnlyWithControl) {
    Fixture f({{0, 15}});
    f.h.Frames(3, 0.02);
    EXPECT_NE(f.car->driver.Get(), f.driver) << "a player's car is left alone";

    f.car->autopilot = true;
    f.h.Frames(3, 0.02);
    ASSERT_EQ(f.car->driver.Get(), f.driver);
    f.h.Seconds(1, 0.02);
    EXPECT_GT(f.car->input.throttle, 0);

    f.car->canControl = false;
    f.h.Frames(2, 0.02);
    EXPECT_EQ(f.car->input.throttle, 0);
    EXPECT_EQ(f.car->input.handbrake, 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A route past 2^24 units still gets a finite table (sampled by index, more coarsely when very
// long) and progress along all of it.
TEST(AutopilotDriver, AVeryLongRouteIsSampledToItsEnd) {
    engine::Harness h;
    for (float length : {20000.0f, 3.0e7f}) {
        auto* route = engine::GameObject::Create("Route")->AddComponent<engine::Spline>();
        route->SetPoints({{engine::Vec3(0, 0, 0)}, {engine::Vec3(length, 0, 0)}});
        auto* driver = engine::GameObject::Create("Autopilot")->AddComponent<AutopilotDriver>();
        driver->route = route;
        EXPECT_NEAR(driver->Progress(engine::Vec3(length * 0.75f, 0, 0)), length * 0.75f,
                    length * 1e-4f)
            << length;
        EXPECT_NEAR(driver->Progress(engine::Vec3(length, 0, 0)), length, length * 1e-4f);
    }
}

}  // namespace
}  // namespace game
