/*
 * Checks the camera's mapping between world points, screen pixels and rays, with a fixed 800x600
 * screen and a camera at (1, 2, -10), so that the expected pixels can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
    Harness h;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::width = 800;
        Screen::height = 600;
        GameObject* o = GameObject::Create("cam");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
        o->transform().SetPosition(Vec3(1, 2, -10));
    }
};

TEST_F(CameraTest, LeftHandedScreenMapping) {
    Vec3 ahead = cam->WorldToScreenPoint(Vec3(1, 2, 0));
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    // z is the distance in front of the camera: 0 - (-10) = 10.
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_GT(cam->WorldToScreenPoint(Vec3(3, 2, 0)).x, 400);  // +X is right
    EXPECT_GT(cam->WorldToScreenPoint(Vec3(1, 4, 0)).y, 300);  // +Y is up
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraTest, ScreenPointsRoundTrip) {
    cam->transform().SetEulerAngles(Vec3(20, 35, 0));
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(4, -1, 7), Vec3(-3, 5, 2)}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0, 1e-3) << p.x << "," << p.y << "," << p.z;
        Ray r = cam->ScreenPointToRay(Vec2(s));
        // The cross product of parallel vectors vanishes, so a length near zero means the ray's
        // line passes through p.
        EXPECT_NEAR(glm::length(glm::cross(r.direction, glm::normalize(p - r.origin))), 0, 1e-4);
    }
    cam->rect = Rect(0.5f, 0, 0.5f, 1);  // a viewport on the right half
    // The viewport spans x 400 to 800, so straight ahead is now 400 + 400 / 2 = 600.
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward()).x,
                600, 1e-2);
}

}  // namespace
