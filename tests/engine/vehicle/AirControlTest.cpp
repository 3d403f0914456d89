// In the air the driving commands turn the car about its own axes and nothing levels it.
#include <cmath>

#include "tests/engine/vehicle/CarFixture.h"

namespace engine::testing {
namespace {

using AirControl = CarFixture;

// High over nothing: the car falls for the whole test.
CarController* Airborne(const Quat& pose = Quat(1, 0, 0, 0), CarStats stats = {}) {
    return VehicleSystem::Current().Spawn(CarPrefab(stats), Vec3(0, 500, 0), pose,
                                          {.registerAsPlayer = false});
}

TEST_F(AirControl, EachCommandTurnsTheCarItsOwnWay) {
    struct Case {
        const char* name;
        DriveInput input;
        Vec3 axis;  // the car's own axis the turn goes about (+: right-handed)
    } cases[] = {
        {"throttle: nose down", {.throttle = 1}, Vec3(1, 0, 0)},
        {"brake: nose up", {.brake = 1}, Vec3(-1, 0, 0)},
        {"steer right: right side down", {.steer = 1}, Vec3(0, 0, -1)},
        {"steer left: left side down", {.steer = -1}, Vec3(0, 0, 1)},
        {"handbrake + steer right: nose right", {.steer = 1, .handbrake = 1}, Vec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarController* car = Airborne();
        for (int i = 0; i < 25; ++i) {
            car->input = c.input;
            Seconds(0.02f);
        }
        Quat toLocal = glm::inverse(car->body().rotation());
        Vec3 w = toLocal * car->body().angularVelocity();
        EXPECT_GT(glm::dot(w, c.axis), 2.0f) << "radians a second about the asked axis";
        EXPECT_LT(glm::length(w - c.axis * glm::dot(w, c.axis)), 0.2f) << "and about no other";
        DestroyImmediate(&car->gameObject());
    }
}

// Let go, a tilted car stays tilted (no righting), and a turn slows but carries on.
TEST_F(AirControl, NothingLevelsTheCarAndALetGoTurnFadesSlowly) {
    CarController* car = Airborne(math::Euler(0, 0, 40));
    Seconds(2);
    EXPECT_NEAR((car->body().rotation() * Vec3(0, 1, 0)).y, std::cos(glm::radians(40.0f)), 0.02f);

    for (int i = 0; i < 25; ++i) {
        car->input = {.throttle = 1};
        Seconds(0.02f);
    }
    car->input = {};
    float spin = glm::length(car->body().angularVelocity());
    Seconds(0.5f);
    float later = glm::length(car->body().angularVelocity());
    EXPECT_LT(later, spin * 0.8f);
    EXPECT_GT(later, spin * 0.4f);
}

// A car's own air control, from its data, sets how fast it turns.
TEST_F(AirControl, TheCarsAirTurnFigureSetsHowHardItTurns) {
    auto rate = [this](float airTurn) {
        CarController* car = Airborne(Quat(1, 0, 0, 0), {.airTurn = airTurn});
        for (int i = 0; i < 10; ++i) {
            car->input = {.brake = 1};
            Seconds(0.02f);
        }
        float w = glm::length(car->body().angularVelocity());
        DestroyImmediate(&car->gameObject());
        return w;
    };
    EXPECT_GT(rate(12), rate(0) * 1.4f);
    EXPECT_LT(rate(3), rate(0) * 0.6f);
}

}  // namespace
}  // namespace engine::testing
