/*
 * Drives a spawned car through the on-screen widgets and through the desktop reader, then checks
 * the throttle, brake and steer that arrive in its input. Pointer events go straight to the
 * widgets without any screen or event system, and the checks on the car come after the harness has
 * run frames. The current scheme, canvas and player driver are reached through DrivingControls and
 * VehicleSystem, so the order matters: wire the canvas, set the driver, spawn the car, then press.
 * Two smaller tests look at the easing of a pedal and at the visibility of the canvas groups
 * without a car.
 */
#include <gtest/gtest.h>

#include "engine/controls/ControlWidgets.h"
#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/controls/PlayerCanvasBuilder.h"
#include "engine/controls/PlayerDriver.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace engine::testing {
namespace {

using PlayerControls = CarFixture;

// A refused index returns false and leaves the choice alone: after 4 and -1 are turned down, the
// scheme is still the Joystick that index 3 selected.
TEST_F(PlayerControls, SchemesAcceptOnlyKnownIndices) {
    auto& controls = DrivingControls::Current();
    EXPECT_TRUE(controls.SetMobileController(3));
    EXPECT_FALSE(controls.SetMobileController(4));
    EXPECT_FALSE(controls.SetMobileController(-1));
    EXPECT_EQ(controls.mobileController(), MobileControlScheme::Joystick);
    EXPECT_TRUE(controls.SetMobileController(0));
}

// One car goes through three schemes in turn, so what an earlier scheme left pressed matters to
// the later ones. The gas button stays down through the wheel part and is let go only before the
// joystick takes over.
TEST_F(PlayerControls, OnScreenControlsDriveThePlayerCarUnderEachScheme) {
    Ground();
    auto& controls = DrivingControls::Current();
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
    canvas->joystick =
        GameObject::Create("Stick", &ui->transform())->AddComponent<JoystickWidget>();
    controls.SetCanvas(canvas);
    auto* driver = ui->AddComponent<PlayerDriver>();
    driver->canvas = canvas;
    vs.SetPlayerDriver(driver);
    CarController* car = vs.Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));

    PointerEventData e;
    canvas->gasButton->OnPointerDown(e);
    canvas->leftButton->OnPointerDown(e);
    // Thirty frames give the eased buttons time to reach their full values, which is why exact 1
    // and -1 can be expected. The sign shows that left is negative steer.
    h.Frames(30);
    EXPECT_FLOAT_EQ(car->input.throttle, 1);
    EXPECT_FLOAT_EQ(car->input.steer, -1);

    controls.SetMobileController(int(MobileControlScheme::SteeringWheel));
    // The wheel works from the distance between press and current position: 210 - 100 = 110 to the
    // right gives a steer of 0.5. A single frame is enough for it to reach the car.
    e.pressPosition = Vec2(100, 100);
    e.position = Vec2(210, 100);
    canvas->steeringWheel->OnPointerDown(e);
    canvas->steeringWheel->OnDrag(e);
    h.Frame(0.02);
    EXPECT_NEAR(car->input.steer, 0.5f, 1e-4f);

    controls.SetMobileController(int(MobileControlScheme::Joystick));
    canvas->gasButton->OnPointerUp(e);
    // The press position is still (100, 100) from the wheel, so this puts the stick 240 below it.
    // Pulling down means full brake and no throttle.
    e.position = Vec2(100, 100 - 240);
    canvas->joystick->OnDrag(e);
    h.Frames(30);
    EXPECT_FLOAT_EQ(car->input.throttle, 0);
    EXPECT_FLOAT_EQ(car->input.brake, 1);

    // A car without control keeps the commands the game gave it.
    vs.SetPlayerControllable(false);
    // The stick was never released, so a driver still writing to this car would put the brake back
    // to 1 in the next frame.
    car->input.brake = 0.25f;
    h.Frame(0.02);
    EXPECT_FLOAT_EQ(car->input.brake, 0.25f);
    controls.SetMobileController(0);
}

// A held pedal eases in on the fixed step: the same press gives the same value whatever the
// frame rate.
TEST_F(PlayerControls, APedalEasesAlikeAtAnyFrameRate) {
    std::vector<float> values;
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        auto* pedal = GameObject::Create("Gas")->AddComponent<CarControlButton>();
        // A frame of zero length takes the new button through its first frame without using up
        // time that the measured press should have.
        h.Frame(0);
        PointerEventData e;
        pedal->OnPointerDown(e);
        // 0.1 s takes 3 frames at 30 per second and 6 at 60, but 15 at 144, which comes to about
        // 0.104 s. The small margin keeps rounding in the summed t from adding one more frame.
        for (double t = 0; t < 0.1 - 1e-9; t += frame) h.Frame(frame);
        values.push_back(pedal->value);
        DestroyImmediate(&pedal->gameObject());
    }
    // About half way after 0.1 s. The wide tolerance leaves room for a fixed step more or less,
    // while the two checks below demand the same value at each rate.
    EXPECT_NEAR(values[0], 0.5f, 0.11f);
    EXPECT_FLOAT_EQ(values[1], values[0]);
    EXPECT_FLOAT_EQ(values[2], values[0]);
}

TEST_F(PlayerControls, CanvasGroupsShowAndHide) {
    GameObject* ui = GameObject::Create("PlayerCanvas");
    auto* canvas = ui->AddComponent<PlayerCanvas>();
    canvas->controllerButtons = GameObject::Create("Controls", &ui->transform());
    canvas->topButtons = GameObject::Create("Top", &ui->transform());
    canvas->gauges = GameObject::Create("Gauges", &ui->transform());
    // Hiding everything switches off the three group objects themselves, and the gauges can then
    // be brought back on their own.
    canvas->SetAllVisible(false);
    EXPECT_FALSE(canvas->controllerButtons->activeSelf());
    EXPECT_FALSE(canvas->topButtons->activeSelf());
    EXPECT_FALSE(canvas->gauges->activeSelf());
    canvas->SetGaugesVisible(true);
    EXPECT_TRUE(canvas->gauges->activeSelf());
}

// The built canvas hands its driver to the player car: the bound keys drive it.
TEST_F(PlayerControls, TheBuiltCanvasDrivesThePlayerCarFromTheDesktop) {
    Ground();
    BuildPlayerCanvas();
    CarController* car =
        VehicleSystem::Current().Spawn(CarPrefab(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    // Reader() gives a reference to the function in use, so the assignment below replaces it for
    // everyone. The saved copy goes back before the checks, and later tests do not inherit the
    // fake input.
    auto& reader = DesktopDriveInput::Reader();
    auto saved = reader;
    reader = [] {
        DriveInput in;
        in.throttle = 1;
        in.steer = 0.5f;
        return in;
    };
    h.Frame(0.02);
    reader = saved;
    EXPECT_FLOAT_EQ(car->input.throttle, 1);
    EXPECT_FLOAT_EQ(car->input.steer, 0.5f);
}

}  // namespace
}  // namespace engine::testing
