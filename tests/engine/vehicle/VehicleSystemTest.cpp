#include "engine/core/Application.h"
#include "engine/vehicle/ControlWidgets.h"
#include "engine/vehicle/PlayerCanvas.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace engine::testing {
namespace {

using Vehicles = CarFixture;

TEST_F(Vehicles, SpawningAPlayerCarRegistersItAndRunsTheSpawnHook) {
    Ground();
    auto& vs = VehicleSystem::Current();
    Rigidbody* followed = nullptr;
    vs.onPlayerSpawned = [&](CarController& c) { followed = c.rigidbody(); };
    CarController* car = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), math::Euler(0, 90, 0),
                                  {.registerAsPlayer = true, .controllable = false,
                                   .engineRunning = true});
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
    car->throttleInput = car->brakeInput = 0.5f;
    car->steerInput = -1;
    vs.StopPlayer();
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_EQ(car->brakeInput, 0);
    EXPECT_EQ(car->steerInput, 0);
    EXPECT_EQ(car->handbrakeInput, 1);
    car->DetachWheel(3);
    EXPECT_EQ(lost, 1);
    vs.RepairPlayer();
    EXPECT_EQ(car->AttachedWheelCount(), 4);
}

TEST_F(Vehicles, PresetsAndControlSchemesAcceptOnlyKnownIndices) {
    auto& vs = VehicleSystem::Current();
    EXPECT_GE(VehicleSystem::Behaviors().size(), 4u);
    EXPECT_TRUE(vs.SetBehavior(2));
    EXPECT_FALSE(vs.SetBehavior(4));
    EXPECT_FALSE(vs.SetBehavior(-1));
    EXPECT_EQ(vs.behaviorIndex(), 2);
    EXPECT_TRUE(vs.SetMobileController(3));
    EXPECT_FALSE(vs.SetMobileController(4));
    EXPECT_EQ(vs.mobileController(), MobileControlScheme::Joystick);
}

TEST_F(Vehicles, OnScreenControlsDriveThePlayerCarUnderEachScheme) {
    Ground();
    auto& vs = VehicleSystem::Current();
    GameObject* ui = GameObject::Create("PlayerCanvas");
    auto* canvas = ui->AddComponent<PlayerCanvas>();
    auto button = [&](const char* name) {
        return GameObject::Create(name, &ui->transform())->AddComponent<CarControlButton>();
    };
    canvas->gasButton = button("Gas");
    canvas->leftButton = button("Left");
    canvas->steeringWheel =
        GameObject::Create("Wheel", &ui->transform())->AddComponent<SteeringWheelWidget>();
    canvas->joystick = GameObject::Create("Stick", &ui->transform())->AddComponent<JoystickWidget>();
    vs.SetCanvas(canvas);
    CarController* car = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));

    PointerEventData e;
    canvas->gasButton->OnPointerDown(e);
    canvas->leftButton->OnPointerDown(e);
    h.Frames(30);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    EXPECT_FLOAT_EQ(car->steerInput, -1);

    vs.SetMobileController(int(MobileControlScheme::SteeringWheel));
    e.pressPosition = Vec2(100, 100);
    e.position = Vec2(210, 100);
    canvas->steeringWheel->OnPointerDown(e);
    canvas->steeringWheel->OnDrag(e);
    h.Frame();
    EXPECT_NEAR(car->steerInput, 0.5f, 1e-4f);

    vs.SetMobileController(int(MobileControlScheme::Joystick));
    canvas->gasButton->OnPointerUp(e);
    e.position = Vec2(100, 100 - 240);
    canvas->joystick->OnDrag(e);
    h.Frames(30);
    EXPECT_FLOAT_EQ(car->throttleInput, 0);
    EXPECT_FLOAT_EQ(car->brakeInput, 1);

    // Hidden controls and a car without control leave the inputs alone.
    vs.SetPlayerControllable(false);
    car->brakeInput = 0.25f;
    h.Frame();
    EXPECT_FLOAT_EQ(car->brakeInput, 0.25f);
}

TEST_F(Vehicles, CanvasGroupsShowAndHide) {
    GameObject* ui = GameObject::Create("PlayerCanvas");
    auto* canvas = ui->AddComponent<PlayerCanvas>();
    canvas->controllerButtons = GameObject::Create("Controls", &ui->transform());
    canvas->topButtons = GameObject::Create("Top", &ui->transform());
    canvas->gauges = GameObject::Create("Gauges", &ui->transform());
    canvas->SetAllVisible(false);
    EXPECT_FALSE(canvas->controllerButtons->activeSelf());
    EXPECT_FALSE(canvas->topButtons->activeSelf());
    EXPECT_FALSE(canvas->gauges->activeSelf());
    canvas->SetGaugesVisible(true);
    EXPECT_TRUE(canvas->gauges->activeSelf());
}

}  // namespace
}  // namespace engine::testing
