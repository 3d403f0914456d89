#include "engine/core/Application.h"
#include "engine/vehicle/CarDriver.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace engine::testing {
namespace {

using Vehicles = CarFixture;

TEST_F(Vehicles, SpawningAPlayerCarRegistersItAndRunsTheSpawnHook) {
    Ground();
    auto& vs = VehicleSystem::Current();
    Rigidbody* followed = nullptr;
    vs.onPlayerSpawned = [&](CarController& c) { followed = c.rigidbody(); };
    CarController* car =
        vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), math::Euler(0, 90, 0),
                 {.registerAsPlayer = true, .controllable = false, .engineRunning = true});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(vs.playerCar(), car);
    EXPECT_EQ(vs.playerBody(), followed);
    EXPECT_FALSE(vs.playerControllable());
    EXPECT_EQ(vs.playerObject()->tag, "Vehicle");
    EXPECT_EQ(vs.playerMeshColliders().size(), 2u);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 1e-3f);

    DestroyImmediate(vs.playerObject());
    EXPECT_EQ(vs.playerCar(), nullptr);
    EXPECT_EQ(vs.Spawn(Prefab{}, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
}

TEST_F(Vehicles, StopAndRepairActOnThePlayerCar) {
    Ground();
    auto& vs = VehicleSystem::Current();
    CarController* car = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    int lost = 0;
    vs.onWheelLost = [&](CarController&, int) { ++lost; };
    car->input.throttle = car->input.brake = 0.5f;
    car->input.steer = -1;
    vs.StopPlayer();
    EXPECT_EQ(car->input.throttle, 0);
    EXPECT_EQ(car->input.brake, 0);
    EXPECT_EQ(car->input.steer, 0);
    EXPECT_EQ(car->input.handbrake, 1);
    car->DetachWheel(3);
    EXPECT_EQ(lost, 1);
    vs.RepairPlayer();
    EXPECT_EQ(car->AttachedWheelCount(), 4);
}

TEST_F(Vehicles, PresetsAcceptOnlyKnownIndices) {
    auto& vs = VehicleSystem::Current();
    EXPECT_GE(VehicleSystem::Behaviors().size(), 4u);
    EXPECT_TRUE(vs.SetBehavior(2));
    EXPECT_FALSE(vs.SetBehavior(4));
    EXPECT_FALSE(vs.SetBehavior(-1));
    EXPECT_EQ(vs.behaviorIndex(), 2);
}

// The player car takes its driver at spawn, or when one is set later; an autopilot car
// cruises instead; and the car takes its commands from its driver each fixed step only.
TEST_F(Vehicles, ThePlayerCarTakesThePlayersDriverUnlessOnAutopilot) {
    struct Counting : CarDriver {
        int steps = 0;
        void Drive(const CarController&, DriveInput& in, float dt) override {
            ++steps;
            in.throttle = 2;  // out of range: the car clamps it
            EXPECT_FLOAT_EQ(dt, 0.02f);
        }
    };
    Ground();
    auto& vs = VehicleSystem::Current();
    auto* driver = GameObject::Create("Driver")->AddComponent<Counting>();
    CarController* first = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(first->driver.Get(), nullptr);
    vs.SetPlayerDriver(driver);
    EXPECT_EQ(first->driver.Get(), driver);
    // Frames of 1/144 s: the driver runs once per fixed step, not once per frame.
    for (int i = 0; i < 144; ++i) h.Frame(1.0 / 144);
    EXPECT_EQ(driver->steps, 50);
    EXPECT_FLOAT_EQ(first->input.throttle, 1);

    DestroyImmediate(&first->gameObject());
    Application::autopilot = true;
    CarController* pilot = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    Application::autopilot = false;
    ASSERT_NE(pilot->driver.Get(), nullptr);
    EXPECT_NE(pilot->driver.Get(), driver);
    Seconds(0.5f);  // dropped onto the ground: it cruises once its wheels are down
    EXPECT_GT(pilot->input.throttle, 0);
    EXPECT_EQ(driver->steps, 50);
}

}  // namespace
}  // namespace engine::testing
