/*
 * Loads the sandbox scene into a test harness and drives its car in two ways, by autopilot and by
 * simulated touches on the on-screen controls. Both tests register and load the scene, run frames
 * so that the player car exists, and then judge the result from the car's transform and the state
 * of named scene objects. Autopilot is switched on before the load, and the touch test fixes the
 * screen size before it, because its touch points come from the laid-out controls.
 */
#include <gtest/gtest.h>

#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using namespace engine;

// The sandbox on autopilot: straight down the middle, over the ramp, into the wall.
TEST(SandboxScene, AutopilotDrivesStraightJumpsTheRampAndBreaksTheWall) {
    Application::autopilot = true;
    Harness h;
    RegisterSandboxScene(h.engine().scenes());
    h.engine().scenes().LoadScene(kSandboxScene);
    h.Frame(0.02);
    CarController* car = VehicleSystem::Current().playerCar();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->autopilot);
    ASSERT_NE(DrivingControls::Current().canvas(), nullptr);
    GameObject* meteorite = h.world().FindObject("Meteorite");
    GameObject* wall = h.world().FindObject("BreakableWall");
    ASSERT_TRUE(meteorite && wall);

    float airborne = 0, maxHeight = 0;
    // Stops at z 100 or after 20 seconds, so a stuck car ends the loop and is left to the checks
    // below.
    while (car->transform().position().z < 100 && h.engine().clock().time < 20) {
        h.Frame(0.02);
        // Adds one frame's length while no wheel touches the ground; the 0.5 wanted below takes
        // more than 25 such frames.
        if (!car->AnyWheelGrounded()) airborne += 0.02f;
        maxHeight = std::max(maxHeight, car->transform().position().y);
    }
    EXPECT_GT(airborne, 0.5f);
    EXPECT_GT(maxHeight, 2.0f);
    EXPECT_LT(std::abs(car->transform().position().x), 2.0f);
    // The y of the car's up axis is 1 when level, and 0.95 allows a tilt of about 18 degrees.
    EXPECT_GT((car->transform().rotation() * Vec3(0, 1, 0)).y, 0.95f);
    EXPECT_EQ(car->AttachedWheelCount(), 4);
    EXPECT_FALSE(meteorite->activeSelf()) << "landed and vanished";

    // The loop above can end before the wall is hit, so the car gets six more seconds to reach and
    // break it.
    h.Seconds(6, 0.02);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_TRUE(h.world().FindObject("WallPieces")->activeSelf());
}

// Holding the on-screen pedal drives the car; the top row's reset puts it back on its wheels.
TEST(SandboxScene, OnScreenPedalDrivesTheCar) {
    Input::Reset();
    Harness h;
    h.engine().System<InputSystem>();
    h.engine().System<UiSystem>().screenSizeOverride = {1280, 720};
    RegisterSandboxScene(h.engine().scenes());
    h.engine().scenes().LoadScene(kSandboxScene);
    // The controls need to be laid out before their centres are read.
    h.Frames(2, 0.02);
    CarController* car = VehicleSystem::Current().playerCar();
    ASSERT_NE(car, nullptr);
    auto centre = [&](const char* name) {
        return h.world().FindObject(name)->GetComponent<RectTransform>()->ScreenBounds().center();
    };
    Input::SimulateTouch(1, centre("Gas"), TouchPhase::Began);
    h.Seconds(2, 0.02);
    EXPECT_GT(car->speed(), 8);
    // Lifts the same finger, id 1, so the pedal is no longer held during the reset.
    Input::SimulateTouch(1, centre("Gas"), TouchPhase::Ended);
    h.Frame(0.02);

    // A half turn about z puts the car on its roof, with the up axis at y -1. The reset has to
    // bring it back above 0.99, within about 8 degrees of upright.
    car->transform().SetRotation(math::Euler(0, 0, 180));
    Input::SimulateTap(centre("Reset"), 2);
    h.Frames(3, 0.02);
    EXPECT_GT((car->transform().rotation() * Vec3(0, 1, 0)).y, 0.99f);
    // Clears the static input state so that no touch carries over into a later test.
    Input::Reset();
}

}  // namespace
}  // namespace scenes
