/*
 * Gives physics tests an engine with a physics world, ready-made ground and balls, and a way to
 * advance time in fixed steps.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {

class PhysicsFixture : public ::testing::Test {
protected:
    // Declared before world, whose initialiser already uses it.
    Harness h;
    PhysicsWorld& world = h.engine().System<PhysicsWorld>();

    // y is the height of the top surface, not the centre: with y = 0 and a thickness of 1 the
    // centre goes to -0.5.
    GameObject* Ground(float y = 0, Vec3 size = Vec3(100, 1, 100)) {
        GameObject* g = GameObject::Create("Ground");
        g->transform().SetPosition(Vec3(0, y - size.y * 0.5f, 0));
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    Rigidbody* Ball(const Vec3& at, float radius = 0.5f, float mass = 1) {
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = radius;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // Frames of 0.02 s, so 50 steps make a second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) h.Frame(0.02);
    }
};

}  // namespace engine::testing
