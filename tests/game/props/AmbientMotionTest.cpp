/*
 * Runs the small scene props through real engine frames and physics steps and checks where their
 * objects end up. Tests of timing step to just before and just after the expected moment, and
 * tests of motion compare with a value worked out from speed and step length. A prop that reads
 * its fields when it wakes is built on an inactive object, which is switched on once the fields
 * are set. The last test needs a car and so runs on the car fixture instead of the physics one.
 */
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/props/DeactivateOnAwake.h"
#include "game/props/DestroyMultiObjectDelayed.h"
#include "game/props/FollowTarget.h"
#include "game/props/ForceRigidbodySleep.h"
#include "game/props/Oscilation.h"
#include "game/props/SCR_Pool.h"
#include "game/props/Shake.h"
#include "game/props/TransformAligner.h"
#include "game/props/WindTurbine.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace game {
namespace {

using namespace engine;
using Ambient = engine::testing::PhysicsFixture;

// Turns the up vector by q and measures its signed angle from up around the axis, wrapped so that
// -90 reads as 270. The axis must be perpendicular to up, or the angle is not the turn about it.
float AngleAbout(const Quat& q, const Vec3& axis) {
    Vec3 up = q * Vec3(0, 1, 0);
    return math::Repeat(math::SignedAngle(Vec3(0, 1, 0), up, axis), 360);
}

TEST_F(Ambient, TurbineStartsAtARandomAngleAndTurnsByItsSpeedEachStep) {
    std::vector<float> starts;
    for (int load = 0; load < 3; ++load) {
        GameObject* turbine = GameObject::Create("Turbine");
        // Inactive while it is put together, so the turbine wakes at SetActive(true) with its
        // speed and blade already set.
        turbine->SetActive(false);
        GameObject* blade = GameObject::Create("Blade", &turbine->transform());
        blade->AddComponent<BoxCollider>()->size = Vec3(0.3f, 6, 0.3f);
        auto* rb = blade->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        auto* wind = turbine->AddComponent<WindTurbine>();
        wind->speed = 45;
        wind->bladeRigidbody = rb;
        turbine->SetActive(true);
        starts.push_back(wind->startAngle);
        EXPECT_GE(wind->startAngle, 0);
        EXPECT_LE(wind->startAngle, 360);
        EXPECT_NEAR(AngleAbout(rb->transform().rotation(), Vec3(0, 0, 1)),
                    math::Repeat(wind->startAngle, 360), 0.01f);
        Steps(10);
        // Ten steps of 0.02 s at 45 degrees a second add 9 degrees to the random start. The sum is
        // wrapped because the start may lie close to 360.
        float expected = math::Repeat(wind->startAngle + 10 * 45 * 0.02f, 360);
        EXPECT_NEAR(AngleAbout(rb->rotation(), Vec3(0, 0, 1)), expected, 0.01f);
        DestroyImmediate(turbine);
    }
    // Neighbouring loads must differ, which a fixed start angle would fail.
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_NE(starts[1], starts[2]);
}

TEST_F(Ambient, SpringBobsAroundTheAnchorAndRestsExactlyOnItWhenSpent) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform().SetPosition(Vec3(2, 1, 3));
    GameObject* body = GameObject::Create("Chassis");
    body->transform().SetPosition(Vec3(2, 1.5f, 3));
    auto* spring = anchor->AddComponent<Oscilation>();
    spring->drag = 0;
    spring->SetTarget(&body->transform());
    float lowest = 10;
    // 120 frames of 0.02 s give the spring 2.4 s. The body starts 0.5 above the anchor at height
    // 1, so a lowest point under 0.7 means it went at least 0.3 past the anchor.
    for (int i = 0; i < 120; ++i) {
        h.Frame(0.02);
        lowest = std::min(lowest, body->transform().position().y);
    }
    EXPECT_LT(lowest, 0.7f) << "swings through the anchor to the other side";

    // With heavy drag the energy drops below 0.005 at once: snapped onto the anchor.
    spring->drag = 50;
    body->transform().SetPosition(Vec3(2.2f, 1, 3.1f));
    spring->SetTarget(&body->transform());
    h.Frame(0.02);
    EXPECT_LT(spring->energy(), 0.005f);
    // Compared exactly, because the spent spring places the body on the anchor instead of creeping
    // towards it.
    EXPECT_EQ(body->transform().position(), anchor->transform().position());
}

TEST_F(Ambient, ShakeReturnsExactlyToWhereItStarted) {
    GameObject* o = GameObject::Create("Sign");
    o->transform().SetPosition(Vec3(1, 2, 3));
    auto* shake = o->AddComponent<Shake>();
    // A flat curve keeps the shake at full strength to its end, so the return to the start cannot
    // come from the shake fading out.
    shake->curve = AnimationCurve({{0, 1}, {1, 1}});
    shake->duration = 0.5f;
    shake->start = true;
    h.Frame();
    h.Frame();
    EXPECT_NE(o->transform().position(), Vec3(1, 2, 3));
    // The flag works as a trigger: the component clears it once it has taken the request, and
    // setting it again restarts the shake.
    EXPECT_FALSE(shake->start);
    h.Seconds(1);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));

    // Restarted mid-shake, and deactivated mid-shake: back where it stood before either.
    shake->start = true;
    h.Frames(3);
    shake->start = true;
    h.Frames(3);
    EXPECT_NE(o->transform().position(), Vec3(1, 2, 3));
    h.Seconds(1);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));
    shake->start = true;
    h.Frames(3);
    o->SetActive(false);
    // No frame runs after SetActive(false), so the deactivation itself has to put the object back.
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));
    o->SetActive(true);
    h.Seconds(1);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));
}

// Wakes a body before every step, so only the sleeper under test can hold it down.
class Waker : public Component {
  public:
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->WakeUp(); }
};

TEST_F(Ambient, ForceSleepHoldsTheBodyForSleepFramePlusOneSteps) {
    for (int frames : {20, 0}) {
        GameObject* o = GameObject::Create("Crate");
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        o->AddComponent<Waker>()->body = rb;
        o->AddComponent<ForceRigidbodySleep>()->sleepFrame = frames;
        int asleep = 0;
        // Four steps more than the expected sleep, so a body held too long would be counted. With
        // 20 the loop runs 25 steps and finds 21 asleep; with 0 it runs 5 and finds 1.
        for (int i = 0; i < frames + 5; ++i) {
            Steps(1);
            if (rb->IsSleeping()) ++asleep;
        }
        EXPECT_EQ(asleep, frames + 1) << frames;
        DestroyImmediate(o);
    }
}

TEST_F(Ambient, DelayedDestroyTakesEveryTargetAfterTheDuration) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A Ref turns false when its object is destroyed, whereas the raw pointers a and b must not be
    // used after that.
    Ref<GameObject> ra = a, rb = b;
    auto* d = GameObject::Create("Cleaner")->AddComponent<DestroyMultiObjectDelayed>();
    d->duration = 1;
    d->targets = {a, b};
    // 0.9 s and then 1.1 s in total, on either side of the 1 s duration.
    h.Seconds(0.9);
    EXPECT_TRUE(ra && rb);
    h.Seconds(0.2);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(Ambient, AlignerDeactivatorAndPool) {
    GameObject* row = GameObject::Create("Row");
    row->transform().SetPosition(Vec3(1, 0, 0));
    row->transform().SetRotation(math::Euler(0, 90, 0));
    for (int i = 0; i < 3; ++i) GameObject::Create("Cone", &row->transform());
    auto* aligner = row->AddComponent<TransformAligner>();
    aligner->padding = Vec3(0, 0, 2);
    // Called by hand, as this is the call that lays out the children. Child 2 gets twice the
    // padding, (0, 0, 4), which the row's quarter turn makes (4, 0, 0), and the row itself stands
    // at x 1.
    aligner->OnValidate();
    Vec3 third = row->transform().GetChild(2)->position();
    EXPECT_NEAR(third.x, 5, 1e-4f);  // 2 x (0, 0, 2) turned to +x
    EXPECT_NEAR(third.z, 0, 1e-4f);

    GameObject* spare = GameObject::Create("Spare");
    spare->AddComponent<DeactivateOnAwake>();
    EXPECT_FALSE(spare->activeSelf());

    // The pool is static, so it is emptied first and again at the end to keep its objects from
    // reaching another test.
    SCR_Pool::Clear();
    Prefab coin{"Coin", [](GameObject&) {}};
    GameObject* first = SCR_Pool::GetFreeObject(coin);
    GameObject* second = SCR_Pool::GetFreeObject(coin);
    EXPECT_NE(first, second);
    first->SetActive(false);
    // An inactive object counts as free: the pool hands it out again and switches it on, and the
    // size of 2 below shows that no third one was made.
    EXPECT_EQ(SCR_Pool::GetFreeObject(coin), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(SCR_Pool::GetAllObjects(coin).size(), 2u);
    SCR_Pool::DeactivateAll();
    EXPECT_FALSE(second->activeSelf());
    SCR_Pool::Clear();
    EXPECT_TRUE(SCR_Pool::entries().empty());
}

using FollowCar = engine::testing::CarFixture;

TEST_F(FollowCar, FollowerSticksToThePlayerCar) {
    Ground();
    CarController* car = VehicleSystem::Current().Spawn(engine::testing::CarPrefab(),
                                                        Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    car->canControl = false;
    // The follower is given no target, so it has to find the player car by itself.
    auto* follower = GameObject::Create("Shadow")->AddComponent<FollowTarget>();
    car->input.throttle = 1;
    Seconds(1);
    EXPECT_EQ(follower->transform().position(), car->transform().position());
}

}  // namespace
}  // namespace game
