// The in-play effects on the real car in a real level: each fires on its event (a slide, a
// wall scrape, a hard landing, a drop into the sea, the win) and not otherwise, at the low
// level and the high one, and a run with effects is the same run as one without.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/effects/CameraKick.h"
#include "game/effects/CarFx.h"
#include "game/effects/EffectLooks.h"
#include "game/effects/PlayEffects.h"
#include "game/effects/SkidMarks.h"
#include "game/effects/WinFireworks.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

using effects::CarFx;
using engine::Vec3;

class EffectsTest : public PlaySessionTest, public ::testing::WithParamInterface<int> {
  protected:
    EffectsTest() { engine::QualitySettings::SetQualityLevel(GetParam()); }
    ~EffectsTest() override {
        effects::PlayEffects::enabled = true;
        engine::QualitySettings::SetQualityLevel(2);
    }
    static CarFx* Fx() { return Car() ? Car()->gameObject().GetComponent<CarFx>() : nullptr; }
    static effects::PlayEffects* Director() {
        return engine::FindFirstObjectByType<effects::PlayEffects>(true);
    }
    void RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) h.Frame(0.02);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.Frame(0.02);
    }
    struct Counts {
        int smoke, marks, sparks, landings, splashes, shakes;
    };
    Counts Now() {
        CarFx* fx = Fx();
        auto* kick = Director()->cameraKick();
        return {fx->smokePuffs, fx->skidMarks->segmentCount(), fx->scrapeSparks, fx->landings,
                fx->splashes,   kick ? kick->shakes() : 0};
    }
};

TEST_P(EffectsTest, EachEffectFiresOnItsEventAndNotOtherwise) {
    Start(GameMode::Track, 0);
    RunUntil([&] { return Fx() && Car()->GroundedWheelCount() == 4; }, 300);
    ASSERT_NE(Fx(), nullptr);
    Frames(20);
    engine::Rigidbody& body = Car()->body();
    engine::Transform& car = Car()->transform();

    // Standing on the start: nothing.
    Counts c = Now();
    EXPECT_EQ(c.smoke + c.marks + c.sparks + c.landings + c.splashes + c.shakes, 0);

    // Flat out along the road: the view widens and lines of air rush past, nothing else fires.
    effects::CameraKick* kick = Director()->cameraKick();
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->fovKick(), 0);
    const float top = Car()->tuning().topSpeed;
    for (int i = 0; i < 25; ++i) {
        body.SetVelocity(car.forward() * top);
        h.Frame(0.02);
    }
    EXPECT_GT(kick->fovKick(), 2);
    EXPECT_GT(Fx()->speedLines, 0);
    c = Now();
    EXPECT_EQ(c.smoke + c.marks + c.sparks + c.landings + c.splashes + c.shakes, 0);
    body.SetVelocity(Vec3(0));
    Frames(60);
    EXPECT_LT(kick->fovKick(), 1);

    // Thrown sideways on its wheels: the tyres slide, smoke and mark the road; nothing else.
    body.SetVelocity(car.right() * 9.0f);
    Frames(12);
    c = Now();
    EXPECT_GT(c.smoke, 0);
    EXPECT_GT(c.marks, 0);
    EXPECT_EQ(c.landings, 0);
    EXPECT_EQ(c.shakes, 0);
    EXPECT_EQ(c.splashes, 0);
    body.SetVelocity(Vec3(0));
    Frames(30);

    // Dropped upright from eight metres: dust and a shake of the camera, no splash.
    RunUntil([&] { return Car()->GroundedWheelCount() == 4; }, 200);
    body.SetPosition(body.position() + Vec3(0, 8, 0));
    body.SetVelocity(Vec3(0));
    RunUntil([&] { return Fx()->landings > 0; }, 200);
    c = Now();
    EXPECT_EQ(c.landings, 1);
    EXPECT_GE(c.shakes, 1);
    EXPECT_EQ(c.splashes, 0);
    const int sparksBefore = c.sparks;

    // Along a wall, pressed against it: sparks stream off the body.
    Frames(20);
    Vec3 right = car.right(), forward = car.forward();
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->transform().SetPosition(car.position() + right * 1.6f + Vec3(0, 1, 0) + forward * 20.0f);
    wall->transform().SetRotation(car.rotation());
    wall->AddComponent<engine::BoxCollider>()->size = Vec3(0.6f, 3, 60);
    body.SetPosition(body.position() + right * 0.35f);
    for (int i = 0; i < 30; ++i) {
        body.SetVelocity(forward * 14.0f + right * 1.5f);
        h.Frame(0.02);
    }
    EXPECT_GT(Fx()->scrapeSparks, sparksBefore);

    // Far off the course and down into the sea: one splash.
    body.SetPosition(body.position() + Vec3(300, 0, 300));
    body.SetVelocity(Vec3(0, -20, 0));
    RunUntil([&] { return Fx()->splashes > 0; }, 50 * 20);
    EXPECT_EQ(Fx()->splashes, 1);
}

TEST_P(EffectsTest, AWinLaunchesFireworksAndEffectsLeaveTheRunTheSame) {
    struct End {
        double at;
        Vec3 position;
        engine::Quat rotation;
    };
    auto run = [&](bool withEffects) {
        effects::PlayEffects::enabled = withEffects;
        engine::Application::autopilot = true;
        Start(GameMode::Track, 0);
        const double t0 = engine::Time::fixedTime();
        End end{-1, Vec3(0), engine::Quat(1, 0, 0, 0)};
        for (int i = 0; i < 50 * 90 && !gm->isShowWin; ++i) {
            h.Frame(0.02);
            if (end.at < 0 && gm->isGameEnd) {
                end = {engine::Time::fixedTime() - t0, Car()->body().position(),
                       Car()->body().rotation()};
            }
        }
        EXPECT_TRUE(gm->isShowWin);
        return end;
    };
    End without = run(false);
    EXPECT_EQ(Fx(), nullptr);
    End with = run(true);
    ASSERT_NE(Fx(), nullptr);
    effects::WinFireworks* show = Director()->fireworks();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->launched, show->rockets());
    EXPECT_GT(show->bursts, 0);
    // Bit for bit: the effects read the car and never push it.
    EXPECT_EQ(with.at, without.at);
    EXPECT_EQ(with.position, without.position);
    EXPECT_EQ(with.rotation, without.rotation);
}

INSTANTIATE_TEST_SUITE_P(Levels, EffectsTest, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param == 0 ? "Low" : "High"; });

}  // namespace
}  // namespace game::testing
