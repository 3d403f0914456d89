// Every car of the catalogue keeps straight when nothing steers it: coasting with nothing
// pressed down ramp 1's long straight (the start, the steep drop, the valley and the climb to
// the lip) after a push, and with the throttle held on flat ground.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/LevelLoader.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/play/SessionParts.h"

namespace scenes {
namespace {

using namespace engine;

TEST(CarsDriveStraight, DownRampOnesStraightWithNoSteering) {
    game::CarCatalog cat = game::CarCatalog::Load(Application::ContentFile("cars.json"),
                                                  Application::ContentFile("cars.stats.json"));
    auto level = game::LevelLoader::LoadFile(Application::ContentFile("levels") + "/ramp_01.json");
    ASSERT_TRUE(level.ok()) << level.Report();
    ASSERT_FALSE(cat.cars.empty());
    {
        for (const game::CarEntry& entry : cat.cars) {
            SCOPED_TRACE(entry.id);
            Harness h;
            Instantiate(level::LevelTemplate(std::make_shared<game::LevelDefinition>(*level.level),
                                             {}, {.looks = false}));
            CarController* car =
                VehicleSystem::Current().Spawn(CarPrefab(entry, false), level.level->spawn,
                                               math::Euler(0, 90, 0), {.registerAsPlayer = false});
            ASSERT_NE(car, nullptr);
            for (MeshCollider* mesh : car->MeshColliders())
                mesh->SetSharedMaterial(play::FallBreakMaterial());
            h.Seconds(1, 0.02);
            float worstHeading = 0, worstDrift = 0;
            // Along +X to the lip of the launch ramp at x = 245.
            for (int step = 0; step < 1500 && car->transform().position().x < 240; ++step) {
                car->input = {};
                if (step < 100) car->input.throttle = 1;  // a push off the start
                h.Frame(0.02);
                float heading = math::DeltaAngle(90, car->transform().eulerAngles().y);
                worstHeading = std::max(worstHeading, std::abs(heading));
                worstDrift = std::max(worstDrift, std::abs(car->transform().position().z));
            }
            EXPECT_GE(car->transform().position().x, 240) << "never reached the lip";
            EXPECT_LT(worstHeading, 3) << "degrees off the straight";
            EXPECT_LT(worstDrift, 1.0f) << "units sideways";
        }
    }
}

TEST(CarsDriveStraight, OnFlatGroundWithTheThrottleHeld) {
    game::CarCatalog cat = game::CarCatalog::Load(Application::ContentFile("cars.json"),
                                                  Application::ContentFile("cars.stats.json"));
    for (const game::CarEntry& entry : cat.cars) {
        SCOPED_TRACE(entry.id);
        Harness h;
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(4000, 1, 4000);
        CarController* car =
            VehicleSystem::Current().Spawn(CarPrefab(entry, false), Vec3(0, 0.8f, 0),
                                           Quat(1, 0, 0, 0), {.registerAsPlayer = false});
        ASSERT_NE(car, nullptr);
        float worstHeading = 0;
        for (int step = 0; step < 500; ++step) {
            car->input = {};
            // Dropped onto the ground, it is driven once it stands on it: in the air the
            // throttle would tip the nose.
            car->input.throttle = car->AnyWheelGrounded() ? 1 : 0;
            h.Frame(0.02);
            worstHeading = std::max(
                worstHeading, std::abs(math::DeltaAngle(0, car->transform().eulerAngles().y)));
        }
        EXPECT_GT(car->transform().position().z, 200);
        EXPECT_LT(worstHeading, 1) << "degrees off the straight";
        EXPECT_LT(std::abs(car->transform().position().x), 1.5f) << "units sideways";
    }
}

}  // namespace
}  // namespace scenes
