/*
 * Fixes the conventions that other code builds on: the axes and order of rotation, how poses
 * combine through parents, how paths are searched and how the scalar helpers treat their edges.
 * The rotation and helper tests are pure calculation, while the hierarchy tests need a Harness for
 * their objects to live in.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, RotationConventions) {
    // Yaw +90 turns forward (+Z) to the right (+X); pitch +90 looks down.
    ExpectNear(math::Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(math::Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // Z, then X, then Y.
    Quat q = math::Euler(30, 40, 50);
    Quat manual = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) *
                  math::AngleAxis(50, {0, 0, 1});
    EXPECT_NEAR(math::Angle(q, manual), 0.0f, 1e-3f);
    // Angles read back from a rotation lose some precision, hence the wider tolerance.
    ExpectNear(math::EulerAngles(q), {30, 40, 50}, 1e-2f);
    ExpectNear(math::LookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, HierarchyPoses) {
    Harness h;
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(math::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // The local step of 1 along Z is doubled by the parent's scale and turned to +X by its yaw,
    // then added to the parent's position: 10 + 2 = 12.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform().SetParent(nullptr);  // keeps the world pose
    ExpectNear(child->transform().position(), {12, 0, 0});
    // Detaching folds the parent's scale into the child, so its size in the world stays the same.
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, FindByPath) {
    Harness h;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &b->transform());
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    // A bare name is matched against direct children only; c is a grandchild and needs the full
    // path.
    EXPECT_EQ(a->transform().Find("c"), nullptr);
}

TEST(MathHelpers, ScalarConventions) {
    // Takes the short way round through 0: from 350 to 10 is 20 forward, not 340 back.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
    // Equal bounds leave no range to divide by, and the result is 0. Lerp clamps its factor, so 2
    // counts as 1 and gives 10.
    EXPECT_FLOAT_EQ(math::InverseLerp(3, 3, 5), 0);
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 2), 10);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    Vec3 s = math::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
    // Length and direction are blended separately: halfway between lengths 1 and 2 is 1.5, and
    // half of the right angle is 45 degrees.
    EXPECT_NEAR(glm::length(s), 1.5f, 1e-4f);
    EXPECT_NEAR(math::Angle(s, {1, 0, 0}), 45.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
