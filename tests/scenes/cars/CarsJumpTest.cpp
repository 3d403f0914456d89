// Springs and jumps: a car coasting over a kicker at the same speed flies higher on long
// springs than on short ones (the springs, pressed into the kicker's face, push it off the lip),
// so a garage car's travel is part of how it jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarFactory.h"

namespace scenes {
namespace {

using namespace engine;

// How high above the lip the car's body rises, coasting at `speed` onto a 10 m kicker at 15
// degrees.
float Apex(const game::CarEntry& entry, float speed) {
    Harness h;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(40, 1, 400);
    const float angle = glm::radians(15.0f), length = 10, start = 60;
    Vec3 up(0, std::cos(angle), -std::sin(angle));
    Vec3 mid(0, 0.5f * length * std::sin(angle), start + 0.5f * length * std::cos(angle));
    GameObject* kicker = GameObject::Create("Kicker");
    kicker->transform().SetPositionAndRotation(mid - up * 0.5f,
                                               glm::angleAxis(-angle, Vec3(1, 0, 0)));
    kicker->AddComponent<BoxCollider>()->size = Vec3(8, 1, length);
    const float lip = length * std::sin(angle);
    CarController* car = VehicleSystem::Current().Spawn(
        CarPrefab(entry, false), Vec3(0, 0.8f, 0), Quat(1, 0, 0, 0), {.registerAsPlayer = false});
    if (!car) return 0;
    h.Seconds(1, 0.02);
    float ground0 = car->transform().position().y;
    car->body().SetVelocity(Vec3(0, 0, speed));
    float apex = -100;
    bool flying = false;
    for (int step = 0; step < 400; ++step) {
        car->input = {};
        h.Frame(0.02);
        bool past = car->transform().position().z > start + length * std::cos(angle);
        if (past && !car->AnyWheelGrounded()) flying = true;
        if (flying) apex = std::max(apex, car->transform().position().y - ground0 - lip);
        if (flying && car->AnyWheelGrounded()) break;
    }
    return apex;
}

TEST(CarsJump, LongSpringsPopHigherOffAKicker) {
    const game::CarCatalog cat = game::CarCatalog::Load(Application::ContentFile("cars.json"));
    ASSERT_FALSE(cat.cars.empty());
    for (float speed : {18.0f, 22.0f, 26.0f}) {
        SCOPED_TRACE(speed);
        game::CarEntry soft = cat.cars[0], stiff = cat.cars[0];
        soft.handling.suspensionTravel = 0.6f;
        stiff.handling.suspensionTravel = 0.25f;
        float high = Apex(soft, speed), low = Apex(stiff, speed);
        EXPECT_GT(low, 0.3f) << "the stiff car flies too";
        EXPECT_GT(high, low * 1.2f) << "metres over the lip on 0.6 m of travel, against 0.25 m";
    }
}

}  // namespace
}  // namespace scenes
