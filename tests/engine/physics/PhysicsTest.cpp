/*
 * Checks how rigid bodies move, sleep and answer forces, and how ray and sphere queries see
 * colliders. Scenes are made with the fixture's Ground and Ball, advanced by Steps, and compared
 * with values worked out from the 0.02 s step. Data flows both ways: the simulation writes body
 * poses into transforms, and poses set on transforms are carried into the world before they count.
 * Queries read the world directly, so a change made without a step has to be synced first.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/mesh/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, FallingBallComesToRestOnTheGroundAndItsTransformFollows) {
    Ground();
    Rigidbody* ball = Ball(Vec3(0, 5, 0));
    // The ball falls 4.5 units in just under 1 s; the rest of the 3 s lets it settle. Its centre
    // then lies one radius, 0.5, above the ground.
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);
}

// A piece that falls past its limit is taken out (hidden, no longer stepped); one resting above
// it, and a body without a limit, are left alone.
TEST_F(Bodies, APieceFallenBelowItsLimitIsTakenOutOfTheWorld) {
    // The ground reaches 2 units from the origin, so the balls at x = 20 and x = -20 miss it.
    Ground(0, Vec3(4, 1, 4));
    Rigidbody* resting = Ball(Vec3(0, 2, 0));
    Rigidbody* lost = Ball(Vec3(20, 2, 0));
    Rigidbody* free = Ball(Vec3(-20, 2, 0));
    resting->lostBelow = lost->lostBelow = -5;
    // In 0.8 s a free ball falls about 3.1 units, to roughly -1.1; after 1.6 s it has fallen about
    // 12.6 and is past -5.
    Steps(40);  // 0.8 s: all still above the limit
    EXPECT_TRUE(lost->gameObject().activeSelf());
    Steps(40);
    EXPECT_FALSE(lost->gameObject().activeSelf());
    EXPECT_LT(lost->transform().position().y, -5);
    EXPECT_TRUE(resting->gameObject().activeSelf());
    EXPECT_NEAR(resting->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(free->gameObject().activeSelf());
    EXPECT_LT(free->transform().position().y, -5);
    // The resting ball and the one without a limit remain; the ground is not a body.
    EXPECT_EQ(world.BodyCount(), 2);
    // Compared for exact equality after more steps, since even one step of gravity would change
    // it.
    float at = lost->transform().position().y;
    Steps(10);
    EXPECT_EQ(lost->transform().position().y, at) << "no longer stepped";
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBody) {
    Ground();
    Rigidbody* ball = Ball(Vec3(0, 0.5f, 0));
    Steps(5);
    ball->transform().SetPosition(Vec3(10, 3, 0));
    Steps(1);
    EXPECT_NEAR(ball->transform().position().x, 10, 1e-3f);
    // One step of gravity costs about 0.004 units, so a ball still near y = 3 was moved there and
    // not pulled back to its old place.
    EXPECT_GT(ball->transform().position().y, 2.9f);
}

TEST_F(Bodies, LinearAndAngularDragDivideVelocityEachStep) {
    Rigidbody* rb = Ball(Vec3(0, 10, 0));
    // Without gravity, drag is the one thing left that changes the velocity.
    rb->SetUseGravity(false);
    rb->drag = 2;
    rb->angularDrag = 4;
    Steps(1);
    rb->SetVelocity(Vec3(10, 0, 0));
    rb->SetAngularVelocity(Vec3(0, 3, 0));
    Steps(1);
    // Drag divides instead of subtracting: 10 / 1.04 is about 9.615 and 3 / 1.08 about 2.778.
    // Division cannot turn the velocity round, however large the drag.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + 2 * 0.02f), 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 3 / (1 + 4 * 0.02f), 1e-4f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 10 on a mass of 2
        // Impulse and VelocityChange show in velocity() straight after the call; Force and
        // Acceleration are gathered up and show after the next step.
        bool atOnce;
    } cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f, false},
                 {ForceMode::Acceleration, 10 * 0.02f, false},
                 {ForceMode::Impulse, 10 / 2.0f, true},
                 {ForceMode::VelocityChange, 10, true}};
    for (const Case& c : cases) {
        Rigidbody* rb = Ball(Vec3(0, 10, 0), 0.5f, 2);
        rb->SetUseGravity(false);
        Steps(1);
        rb->AddForce(Vec3(10, 0, 0), c.mode);
        EXPECT_NEAR(rb->velocity().x, c.atOnce ? c.expected : 0, 1e-4f) << int(c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        // A step later the force is spent.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        Destroy(&rb->gameObject());
        // A frame of zero length lets the destroyed ball go without simulating time, so the next
        // one starts at the same spot undisturbed.
        h.Frame(0);
    }
}

TEST_F(Bodies, ExplosionPushesWithFalloffFromAPointBelowTheBlast) {
    Rigidbody* near = Ball(Vec3(2, 0, 0));
    Rigidbody* far = Ball(Vec3(6, 0, 0));
    for (Rigidbody* rb : {near, far}) rb->SetUseGravity(false);
    Steps(1);
    // A wide block whose centre is out of reach but whose near face (x = 4) is inside.
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition(Vec3(7, 0, 0));
    block->AddComponent<BoxCollider>()->size = Vec3(6, 1, 1);
    auto* wide = block->AddComponent<Rigidbody>();
    wide->SetUseGravity(false);
    Steps(1);
    for (Rigidbody* rb : {near, far, wide})
        rb->AddExplosionForce(10, Vec3(0), 5, 3, ForceMode::VelocityChange);
    // Measured to the ball's nearest point (1.5, 0, 0): 10 * (1 - 1.5/5), along the direction
    // from (0, -3, 0) to that point.
    Vec3 expected = glm::normalize(Vec3(1.5f, 3, 0)) * 7.0f;
    EXPECT_NEAR(near->velocity().x, expected.x, 0.01f);
    EXPECT_NEAR(near->velocity().y, expected.y, 0.01f);
    EXPECT_EQ(far->velocity(), Vec3(0));                         // nearest point at 5.5
    Vec3 block_expected = glm::normalize(Vec3(4, 3, 0)) * 2.0f;  // 10 * (1 - 4/5)
    EXPECT_NEAR(wide->velocity().x, block_expected.x, 0.01f);    // bounds carry a small margin
    EXPECT_NEAR(wide->velocity().y, block_expected.y, 0.01f);
}

TEST_F(Bodies, SleepingBodyStaysPutUntilAForceWakesIt) {
    Rigidbody* rb = Ball(Vec3(0, 5, 0));
    // Put to sleep in mid-air, where gravity would move it at once if it were still being stepped.
    rb->Sleep();
    Steps(10);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(rb->transform().position().y, 5);
    rb->AddForce(Vec3(0, 1, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    // Gravity uses up the upward 1 unit/s in about 0.1 s, and after 0.2 s the ball is just below
    // where it began. That it ends lower shows gravity acting again, not just the push.
    Steps(10);
    EXPECT_LT(rb->transform().position().y, 5);
}

// A body at rest on the ground sleeps once it has been still for its sleep delay: Bullet's two
// seconds by default, less where it asks for less.
TEST_F(Bodies, ABodyAtRestSleepsAfterItsSleepDelay) {
    Ground();
    // Returns the number of steps until a fresh ball, placed exactly at its resting height, falls
    // asleep. The cap of 500 ends the loop if it stays awake, and the upper bounds below then
    // fail.
    auto stepsToSleep = [&](float delay) {
        Rigidbody* rb = Ball(Vec3(0, 0.5f, 0));
        rb->sleepDelay = delay;
        int steps = 0;
        while (!rb->IsSleeping() && steps < 500) {
            Steps(1);
            ++steps;
        }
        // Removed at once, so the second ball does not start inside the first.
        DestroyImmediate(&rb->gameObject());
        return steps;
    };
    int usual = stepsToSleep(2), quick = stepsToSleep(0.5f);
    // The delay sets the lower bound: 2 / 0.02 = 100 steps and 0.5 / 0.02 = 25. The upper bounds
    // leave some steps for the ball to come to rest first.
    EXPECT_GE(usual, 100);  // 2 s of 0.02 s steps
    EXPECT_LT(usual, 130);
    EXPECT_GE(quick, 25);
    EXPECT_LT(quick, 45);
}

// Debris shares an island only with what it touches: a box lying still beside one kept
// sliding (their bounds overlapping, a hair apart) sleeps, where an ordinary box is held awake
// by its neighbour; the slider turned into it wakes it.
TEST_F(Bodies, DebrisLyingStillSleepsBesideDebrisStillMoving) {
    Ground(0, Vec3(400, 1, 400));
    auto box = [&](float z, bool debris) {
        GameObject* o = GameObject::Create("Box");
        o->transform().SetPosition(Vec3(0, 0.5f, z));
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        // Both settings are made before the first step, so the body is debris from the start.
        rb->debris = debris;
        rb->sleepDelay = 0.5f;
        return rb;
    };
    for (bool debris : {true, false}) {
        // The second pair is set 50 units off, out of reach of the first, which stays in the
        // scene.
        float z = debris ? 0 : 50;
        Rigidbody* slider = box(z, debris);
        Rigidbody* beside = box(z + 1.02f, debris);  // 2 cm apart
        auto push = [&](Vec3 v, int steps) {
            for (int i = 0; i < steps; ++i) {
                // Set anew before each step because friction would stop the slider. Its vertical
                // speed is kept, so it goes on resting on the ground as usual.
                slider->SetVelocity(Vec3(v.x, slider->velocity().y, v.z));
                Steps(1);
            }
        };
        // 2 s at 0.3 units/s make 0.6 units, less than a box's width, so the two stay side by
        // side. That is four times the sleep delay of 0.5 s.
        push(Vec3(0.3f, 0, 0), 100);  // gently along, never leaving the other behind
        EXPECT_FALSE(slider->IsSleeping());
        EXPECT_EQ(beside->IsSleeping(), debris) << "debris " << debris;
        // Ten steps at 1 unit/s cover 0.2 units, ten times the gap of 0.02, so the slider does run
        // into its neighbour.
        push(Vec3(0, 0, 1), 10);
        EXPECT_FALSE(beside->IsSleeping()) << "debris " << debris;
    }
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
    Rigidbody* rb = Ball(Vec3(0, 5, 0));
    rb->SetKinematic(true);
    Steps(5);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 5);
    // A kinematic body is moved by request, and the step carries the move out.
    rb->MovePosition(Vec3(1, 5, 0));
    Steps(1);
    EXPECT_NEAR(rb->position().x, 1, 1e-5f);
}

TEST_F(Bodies, BouncinessOfASwappedMaterialTakesEffect) {
    // Drops a ball from y = 3 on fresh ground and returns the highest point reached after the
    // first bounce. Both sides get the material, after their colliders exist, so the swap itself
    // is under test.
    auto bounceHeight = [&](float bounciness) {
        GameObject* g = Ground();
        g->GetComponent<Collider>()->SetSharedMaterial(MakePhysicsMaterial(0.6f, bounciness));
        Rigidbody* ball = Ball(Vec3(0, 3, 0));
        ball->GetComponent<Collider>()->SetSharedMaterial(MakePhysicsMaterial(0.6f, bounciness));
        float peak = 0;
        bool bounced = false;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            if (ball->velocity().y > 0.5f) bounced = true;
            // Counted from the first upward movement on; otherwise the starting height of 3 would
            // be the peak in both runs.
            if (bounced) peak = std::max(peak, ball->transform().position().y);
        }
        DestroyImmediate(g);
        DestroyImmediate(&ball->gameObject());
        return peak;
    };
    // A ball at rest has its centre at 0.5, so below 0.7 it has hardly left the ground.
    EXPECT_LT(bounceHeight(0), 0.7f);
    EXPECT_GT(bounceHeight(0.9f), 1.5f);
}

using Queries = PhysicsFixture;

TEST_F(Queries, RaycastFindsTheNearestColliderAndRespectsLayersAndTriggers) {
    Ground();
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition(Vec3(0, 2, 0));
    box->AddComponent<BoxCollider>();
    box->layer = LayerMask::NameToLayer("Fragment");
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition(Vec3(0, 5, 0));
    zone->AddComponent<BoxCollider>()->SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Box");
    // The box's top is at 2.5, and 10 - 2.5 = 7.5. The zone's top at 5.5 is nearer, but triggers
    // are passed over unless asked for.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    // With the box's layer masked out the ray goes on to the ground behind it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 100,
                                 ~LayerMask::GetMask({"Fragment"})));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 100, LayerMask::kAll,
                                 TriggerQuery::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    // From y = 10 a ray of length 5 ends at y = 5, short of the box; the zone it does enter is a
    // trigger.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 5.0f));
    // A zero or NaN direction has no line to follow and must report a miss, not a hit or an
    // endless search.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0), 100.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, std::nanf(""), 0), 100.0f));

    // Against one collider only: the ground is behind the box but is what we ask about.
    auto under =
        world.OverlapSphere(Vec3(0, -0.5f, 0), 0.1f, LayerMask::kAll, TriggerQuery::Ignore);
    // The sphere sits in the middle of the ground slab, away from the box, so it picks out the
    // ground's collider alone.
    ASSERT_EQ(under.size(), 1u);
    Collider* ground = under[0];
    ASSERT_TRUE(ground->Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 100));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // The same start point but facing away: a ray does not reach backwards.
    EXPECT_FALSE(ground->Raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), hit, 100));
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // The ball at x = 3 is made first, so a list sorted by position would come out the other way
    // round.
    Rigidbody* b = Ball(Vec3(3, 0, 0));
    Rigidbody* a = Ball(Vec3(-3, 0, 0));
    Ball(Vec3(20, 0, 0));
    // The balls' surfaces come within 3 - 0.5 = 2.5 of the origin: a radius of 2.6 touches both,
    // 2.4 neither.
    auto hits = Physics::OverlapSphere(Vec3(0), 2.6f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->attachedRigidbody(), b);
    EXPECT_EQ(hits[1]->attachedRigidbody(), a);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0), 2.4f).empty());
}

TEST_F(Queries, StaticMeshColliderRebuildsWhenItsMeshChanges) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 10, 1), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);

    for (Vec3& v : mesh->vertices) v.y = 2;
    // The vertices are written in place, so the mesh has to be marked as changed for the collider
    // to rebuild.
    mesh->MarkChanged();
    // Brings the change into the world without a step, so the ray below already meets the new
    // surface.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 10, 1), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);

    // A ball lands on the mesh too.
    Rigidbody* ball = Ball(Vec3(0, 5, 0));
    Steps(120);
    // Surface at 2 plus the radius of 0.5.
    EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.05f);
}

TEST_F(Queries, CollidersOnChildrenJoinTheBodyAndMoveWithIt) {
    Ground();
    GameObject* root = GameObject::Create("Cart");
    root->transform().SetPosition(Vec3(0, 3, 0));
    GameObject* left = GameObject::Create("L", &root->transform());
    left->transform().SetLocalPosition(Vec3(-1, 0, 0));
    left->AddComponent<BoxCollider>();
    GameObject* right = GameObject::Create("R", &root->transform());
    right->transform().SetLocalPosition(Vec3(1, 0, 0));
    right->AddComponent<BoxCollider>();
    // The body is added last, to the parent, and takes in colliders that already exist on its
    // children.
    auto* rb = root->AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
    // The children keep their offsets of -1 and 1, so they stay 2 apart however the body moves.
    EXPECT_NEAR(right->transform().position().x - left->transform().position().x, 2, 1e-3f);
    EXPECT_EQ(world.BodyCount(), 1);
}

// Static scenery is only re-synced when something on its way to the root moved: every kind of
// move, made on the object itself or on an ancestor, must still reach the physics world.
TEST_F(Queries, StaticCollidersFollowEveryMoveOfThemselvesAndTheirAncestors) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", &top->transform());
    GameObject* box = GameObject::Create("Box", &mid->transform());
    box->AddComponent<BoxCollider>();  // a unit cube
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition(Vec3(-40, 0, 0));
    // Puts the box into the world at its first pose, so the moves below are changes to a collider
    // that is already there.
    Steps(1);
    struct Move {
        const char* what;
        std::function<void()> apply;
    } moves[] = {
        {"top moved", [&] { top->transform().SetPosition(Vec3(5, 0, 0)); }},
        {"mid local position", [&] { mid->transform().SetLocalPosition(Vec3(0, 0, 7)); }},
        {"box translated", [&] { box->transform().Translate(Vec3(1, 0, 0)); }},
        {"top scaled", [&] { top->transform().SetLocalScale(Vec3(1, 3, 1)); }},
        {"mid rotated about x", [&] { mid->transform().Rotate(Vec3(1, 0, 0), 90); }},
        {"mid euler", [&] { mid->transform().SetLocalEulerAngles(Vec3(0, 0, 0)); }},
        {"re-parented, local pose kept",
         [&] { mid->transform().SetParent(&elsewhere->transform(), false); }},
        {"ancestor moved again", [&] { elsewhere->transform().SetPosition(Vec3(-30, 2, 0)); }},
    };
    for (const Move& m : moves) {
        // Names the move in a failure, as the assertions are the same for all of them.
        SCOPED_TRACE(m.what);
        m.apply();
        Steps(1);
        Vec3 centre = box->transform().position();
        float halfHeight = 0.5f * box->transform().lossyScale().y;
        // After the quarter turn the box's own y axis, the stretched one, lies along world z, so
        // its height comes from the unscaled z extent of 1.
        if (std::string(m.what) == "mid rotated about x") halfHeight = 0.5f;  // y now spans z
        RaycastHit hit;
        // Starts 10 above the pose the transform now has, so a collider left at its old place or
        // size is missed or hit at the wrong height.
        ASSERT_TRUE(Physics::Raycast(centre + Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
        EXPECT_NEAR(hit.point.y, centre.y + halfHeight, 1e-3f);
    }
}

}  // namespace
}  // namespace engine::testing
