#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "game/profile/UserData.h"
#include "game/session/RampDistanceRecord.h"

namespace game {
namespace {

// The record is the farthest the car got from its start along the ground, over every run.
TEST(RampDistanceRecord, KeepsTheFarthestFlightAlongTheGround) {
    engine::Harness h;
    UserData::current = std::make_unique<UserData>();
    UserData::current->progressData.recordedHighestHeight = 20;
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform().SetPosition({-4, 130, 0});
    car->AddComponent<RampDistanceRecord>()->origin = {-4, 130, 0};
    struct Step {
        engine::Vec3 at;
        float record;
    } steps[] = {
        {{6, 125, 0}, 20},   // 10 m: short of the stored record
        {{26, 60, 40}, 50},  // 30 across and 40 along: 50 m, the drop does not count
        {{0, 10, 0}, 50},    // coming back keeps the record
    };
    for (const Step& s : steps) {
        car->transform().SetPosition(s.at);
        h.Frame();
        EXPECT_NEAR(UserData::current->progressData.recordedHighestHeight, s.record, 1e-3f);
    }
    UserData::current.reset();
}

}  // namespace
}  // namespace game
