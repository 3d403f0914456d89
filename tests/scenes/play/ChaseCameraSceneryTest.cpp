// The chase camera in the shipped levels, with the real physics world: its volume meets the
// course, so a view dragged sideways inside a tube stays inside it, and a car that hits the side
// of a target platform does not put the camera inside the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/cameras/LevelIntro.h"
#include "game/session/LevelLoader.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class ChaseCameraScenery : public PlaySessionTest {
  protected:
    void StartLevel(GameMode mode, int index) {
        h.engine().System<engine::InputSystem>();  // the view is dragged with a finger
        engine::Application::autopilot = true;
        Start(mode, index);
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(Car(), nullptr);
        ASSERT_TRUE(gm->chaseCamera && gm->chaseCamera->cameraTransform);
        // The fly-over ends with the camera swooping in behind the car, and the chase camera
        // takes over.
        h.Frame(0.02);
        auto* intro = engine::FindFirstObjectByType<LevelIntro>();
        ASSERT_NE(intro, nullptr);
        for (int f = 0; f < 1500 && !intro->handedOver(); ++f) h.Frame(0.02);
        ASSERT_TRUE(gm->chaseCamera->isActiveAndEnabled());
    }
    Vec3 Eye() const { return gm->chaseCamera->cameraTransform->position(); }
    Vec3 CarAt() const { return Car()->transform().position(); }
};

// The tube's axis, sampled every half metre in world space: the spline lifted by the radius
// (the road runs along the tube's floor).
std::vector<Vec3> TubeAxis(float radius) {
    std::vector<Vec3> axis;
    for (auto* curve : engine::FindObjectsByType<engine::Spline>()) {
        engine::Transform& spline = curve->transform();
        for (int c = 0; c < spline.childCount(); ++c) {
            engine::Transform* tube = spline.GetChild(c);
            if (tube->gameObject().name != "TubeWithRings") continue;
            auto* inner = tube->Find("inner")->gameObject().GetComponent<engine::SplineMesh>();
            double from = inner->clipFrom, to = inner->clipTo;
            int n = int(curve->length() * (to - from) * 2);
            for (int i = 0; i <= n; ++i) {
                engine::SplineSample s = curve->Evaluate(from + (to - from) * i / n);
                axis.push_back(spline.TransformPoint(s.position + s.up * radius * s.size));
            }
        }
    }
    return axis;
}

// The distance from the nearest point of the axis, and that point's index.
std::pair<float, size_t> Nearest(const std::vector<Vec3>& axis, const Vec3& p) {
    std::pair<float, size_t> best{std::numeric_limits<float>::max(), 0};
    for (size_t i = 0; i < axis.size(); ++i)
        best = std::min(best, std::pair{glm::distance(axis[i], p), i});
    return best;
}

TEST_F(ChaseCameraScenery, ViewDraggedSidewaysInsideTheTubeStaysInside) {
    StartLevel(GameMode::Track, 13);  // Ring Tube
    const float radius = 5;
    std::vector<Vec3> axis = TubeAxis(radius);
    ASSERT_FALSE(axis.empty());
    // Drive until the car is 40 m into the tube (every sample is half a metre).
    for (int f = 0; f < 3000 && Nearest(axis, CarAt()).second < 80; ++f) h.Frame(0.02);
    auto [carFromAxis, along] = Nearest(axis, CarAt());
    ASSERT_GE(along, 80u) << "the autopilot never reached the tube";
    ASSERT_LT(along + 100, axis.size());
    ASSERT_LT(carFromAxis, radius);
    // Drag the view a quarter turn (10 degrees of yaw per 50 pixels at 50 frames a second)
    // across free screen above the driving controls, and hold it there.
    const int finger = 3;
    const float w = float(engine::Screen::width), hgt = float(engine::Screen::height);
    engine::Vec2 at(w * 0.5f - 225, hgt * 0.6f);
    engine::Input::SimulateTouch(finger, at, engine::TouchPhase::Began);
    h.Frame(0.02);
    int outside = 0;
    float worst = 0;
    for (int f = 0; f < 60; ++f) {
        if (f < 10) {
            at.x += 45;
            engine::Input::SimulateTouch(finger, at, engine::TouchPhase::Moved);
        }
        h.Frame(0.02);
        float d = Nearest(axis, Eye()).first;
        worst = std::max(worst, d);
        if (d > radius) ++outside;
    }
    engine::Input::SimulateTouch(finger, at, engine::TouchPhase::Ended);
    h.Frame(0.02);
    EXPECT_GT(std::abs(gm->chaseCamera->addedLookYaw), 60.0f);
    EXPECT_EQ(outside, 0) << "farthest from the axis: " << worst;
}

TEST_F(ChaseCameraScenery, HittingTheTargetsSideKeepsTheCameraOutOfIt) {
    StartLevel(GameMode::FallBreak, 0);
    // The car runs into the target's side just below the rim, along +X (the ramp's line), and
    // falls along it; the camera high behind it sinks past the rim.
    auto level =
        LevelLoader::LoadFile(engine::Application::ContentFile("levels") + "/ramp_01.json");
    ASSERT_TRUE(level.ok() && level.level->landing) << level.Report();
    const Vec3 top = level.level->landing->pose.position;
    const float radius = 8 * level.level->landing->scale;
    engine::Rigidbody* body = Car()->rigidbody();
    body->transform().SetPositionAndRotation(top + Vec3(-radius - 7, -0.5f, 0),
                                             engine::math::LookRotation(Vec3(1, 0, 0)));
    body->SetVelocity(Vec3(20, 0, 0));
    // The eye must never sit inside the course's solids (the deck under the target's top).
    int inside = 0;
    const int course = engine::LayerMask::GetMask({"Default"});
    for (int f = 0; f < 100; ++f) {
        h.Frame(0.02);
        if (!engine::Physics::OverlapSphere(Eye(), 0.01f, course, engine::TriggerQuery::Ignore)
                 .empty())
            ++inside;
    }
    EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace game::testing
