/*
 * Gives car tests a running engine, flat ground and a spawned car, stepped in frames of 0.02
 * seconds; the Harness member comes first, as spawning goes through the current VehicleSystem.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"

namespace engine::testing {

inline Prefab CarPrefab(CarStats stats = {}) {
    // Stats are captured by value because the prefab may be built after this function has
    // returned.
    return {"Car", [stats](GameObject& root) {
                CarBlueprint bp;
                bp.stats = stats;
                BuildCar(root, bp);
            }};
}

class CarFixture : public ::testing::Test {
protected:
    Harness h;

    GameObject* Ground() {
        GameObject* g = GameObject::Create("Ground");
        // Half the box's thickness down, so its top lies at y 0.
        g->transform().SetPosition(Vec3(0, -0.5f, 0));
        g->AddComponent<BoxCollider>()->size = Vec3(4000, 1, 4000);
        return g;
    }
    CarController* SpawnCar(CarStats stats = {}, Vec3 at = Vec3(0, 0.6f, 0)) {
        return VehicleSystem::Current().Spawn(CarPrefab(stats), at, Quat(1, 0, 0, 0),
                                              {.registerAsPlayer = false});
    }
    // Fixed steps of simulated time.
    void Seconds(float s) {
        // Adding a half rounds to the nearest step; plain truncation could lose one to float
        // error.
        int n = int(s / 0.02f + 0.5f);
        for (int i = 0; i < n; ++i) h.Frame(0.02);
    }
};

}  // namespace engine::testing
