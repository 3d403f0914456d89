/*
 * Covers the props that break, wake, explode or fall when something touches them. Thresholds are
 * checked by handing OnCollisionEnter a contact built by Hit, with no physics step, so that the
 * speed is exact. The other tests let the physics world produce the contacts, which also covers
 * the way the props are set up and how they affect the bodies around them. The last test drives a
 * real car into walls.
 */
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "game/props/BreakableObstacle.h"
#include "game/props/C_Fragments.h"
#include "game/props/C_Obstable.h"
#include "game/props/ExplosionController.h"
#include "game/props/MeteoriteController.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace game {
namespace {

using namespace engine;
using engine::testing::PhysicsFixture;

// A contact as the physics world hands it over, from `other` at `speed`.
Collision Hit(Collider& other, float speed) {
    Collision c;
    c.collider = &other;
    // The velocity runs straight against the contact normal, so the whole speed goes into the
    // contact.
    c.relativeVelocity = Vec3(0, 0, -speed);
    c.contacts.push_back({Vec3(0), Vec3(0, 0, 1), 0, nullptr, &other});
    return c;
}

class Hazards : public PhysicsFixture {
  protected:
    // Makes the other party of a contact. The object gets its tag and layer here because the props
    // decide by these who has hit them.
    Collider& Other(const std::string& tag, int layer = 0) {
        GameObject* o = GameObject::Create(tag + " thing");
        o->tag = tag;
        o->layer = layer;
        return *o->AddComponent<BoxCollider>();
    }
};

TEST_F(Hazards, BreakableObstacleBreaksOnlyForTheCarAboveTheThreshold) {
    // The limit itself does not break the wall: 25 leaves it standing and 25.01 breaks it. The
    // Player tag is no substitute for Vehicle, even at 100.
    struct Case {
        const char* tag;
        float speed;
        bool breaks;
    } cases[] = {{"Vehicle", 25.0f, false},
                 {"Vehicle", 25.01f, true},
                 {"Player", 100.0f, false},
                 {"Untagged", 100.0f, false}};
    for (const Case& c : cases) {
        GameObject* wall = GameObject::Create("Wall");
        auto* obstacle = wall->AddComponent<BreakableObstacle>();
        GameObject* pieces = GameObject::Create("Pieces");
        pieces->SetActive(false);
        obstacle->pieceContainer = pieces;
        obstacle->OnCollisionEnter(Hit(Other(c.tag), c.speed));
        // Breaking is a swap: the wall is switched off and the pieces are switched on in the same
        // call.
        EXPECT_EQ(wall->activeSelf(), !c.breaks) << c.tag << " " << c.speed;
        EXPECT_EQ(pieces->activeSelf(), c.breaks) << c.tag << " " << c.speed;
    }
}

TEST_F(Hazards, FragmentsWakeForOutsideKnocksOnly) {
    // Here the limit counts as a knock: 0.05 frees the piece and 0.04 does not. A hit from the
    // Fragment layer frees nothing, even at 9.
    struct Case {
        int layer;
        float speed;
        bool freed;
    } cases[] = {
        {0, 0.04f, false}, {0, 0.05f, true}, {LayerMask::NameToLayer("Fragment"), 9, false}};
    for (const Case& c : cases) {
        GameObject* piece = GameObject::Create("Piece");
        piece->AddComponent<BoxCollider>();
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        auto* fragment = piece->AddComponent<C_Fragments>();
        // The component picks up the body by itself when it is added, so the Rigidbody has to be
        // on the object first. It also puts that body to sleep.
        ASSERT_EQ(fragment->rigid, rb);
        EXPECT_TRUE(rb->IsSleeping());
        fragment->OnCollisionEnter(Hit(Other("Untagged", c.layer), c.speed));
        EXPECT_EQ(rb->isKinematic(), !c.freed) << c.layer << " " << c.speed;
    }
}

TEST_F(Hazards, AStackOfFragmentsStaysPutUntilABallKnocksIt) {
    Ground();
    int fragmentLayer = LayerMask::NameToLayer("Fragment");
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("Piece");
        p->layer = fragmentLayer;
        // Centres at 0.5, 1.5 and 2.5, one above the other. The ball flies at height 2.5 and so
        // meets the top piece, index 2.
        p->transform().SetPosition(Vec3(0, 0.5f + i, 0));
        p->AddComponent<BoxCollider>();
        auto* rb = p->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        p->AddComponent<C_Fragments>();
        pieces.push_back(rb);
    }
    // One second of resting on each other and on the ground must not free a piece.
    Steps(50);
    for (Rigidbody* rb : pieces) EXPECT_TRUE(rb->isKinematic());
    Rigidbody* ball = Ball(Vec3(-3, 2.5f, 0));
    // Without gravity the ball keeps its height. At 4 units a second, 60 steps could carry it 4.8
    // units, enough to cross the 3 units to the stack.
    ball->SetUseGravity(false);
    ball->SetVelocity(Vec3(4, 0, 0));
    Steps(60);
    EXPECT_FALSE(pieces[2]->isKinematic());
    // The freed piece rests on the next one, which is a fragment too: that one stays held.
    EXPECT_TRUE(pieces[1]->isKinematic());
    EXPECT_TRUE(pieces[0]->isKinematic());
}

TEST_F(Hazards, ObstacleStartsAsleepWhenAskedTo) {
    for (bool asleep : {true, false}) {
        GameObject* prop = GameObject::Create("Prop");
        // Kept inactive until isSleeping is set, because the component acts on it when it wakes.
        prop->SetActive(false);
        GameObject* body = GameObject::Create("Body", &prop->transform());
        body->transform().SetLocalPosition(Vec3(0, 5, 0));
        body->AddComponent<BoxCollider>();
        auto* rb = body->AddComponent<Rigidbody>();
        prop->AddComponent<C_Obstable>()->isSleeping = asleep;
        prop->SetActive(true);
        Steps(5);
        EXPECT_EQ(rb->IsSleeping(), asleep);
        // Exact equality works as the test for sleep: a body that is awake has fallen a little
        // after five steps, while a sleeping one has not moved at all.
        EXPECT_EQ(rb->transform().position().y == 5.0f, asleep);
    }
}

TEST_F(Hazards, ExplosionThrowsNearbyBodiesUpAndAwayOnEveryContact) {
    GameObject* mine = GameObject::Create("Mine");
    mine->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* blast = mine->AddComponent<ExplosionController>();
    blast->power = 1000;
    Rigidbody* nearBody = Ball(Vec3(3, 0, 0));
    Rigidbody* farBody = Ball(Vec3(8, 0, 0));
    for (Rigidbody* rb : {nearBody, farBody}) rb->SetUseGravity(false);
    Steps(1);
    blast->Blast();
    // The push shows in the velocity after a physics step, so one is run before reading it.
    Steps(1);
    Vec3 v = nearBody->velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);  // from a point 3 units under the blast
    EXPECT_EQ(farBody->velocity(), Vec3(0));
    // A body rolling into the trigger sets it off again.
    Rigidbody* roller = Ball(Vec3(-2, 0, 0));
    roller->SetUseGravity(false);
    // Nothing calls Blast from here on. The nearby body has no gravity, so a rise in its speed
    // must come from the roller entering the trigger.
    roller->SetVelocity(Vec3(5, 0, 0));
    float before = nearBody->velocity().x;
    Steps(20);
    EXPECT_GT(nearBody->velocity().x, before);
}

TEST_F(Hazards, ABodyWithTwoCollidersIsPushedOnce) {
    GameObject* mine = GameObject::Create("Mine");
    auto* blast = mine->AddComponent<ExplosionController>();
    blast->power = 1000;
    // One body with a second collider on a child at the same place, and one with a single
    // collider placed the same on the other side.
    Rigidbody* twice = Ball(Vec3(3, 0, 0));
    GameObject* extra = GameObject::Create("Extra", &twice->transform());
    extra->AddComponent<SphereCollider>();
    // The mirror image of the first body. With one push per body the x speeds are equal and
    // opposite and the y speeds equal; a push per collider would give the other body about twice
    // as much.
    Rigidbody* once = Ball(Vec3(-3, 0, 0));
    for (Rigidbody* rb : {twice, once}) rb->SetUseGravity(false);
    Steps(1);
    blast->Blast();
    Steps(1);
    EXPECT_GT(once->velocity().y, 0);
    EXPECT_NEAR(twice->velocity().x, -once->velocity().x, 1e-3f);
    EXPECT_NEAR(twice->velocity().y, once->velocity().y, 1e-3f);
}

TEST_F(Hazards, MeteoriteDropsFastAndVanishesOnContactLoggingOnlyThePlayer) {
    for (const char* tag : {"Player", "Untagged"}) {
        LogCapture log;
        GameObject* ground = Ground();
        ground->tag = tag;
        ground->name = "Target";
        GameObject* rock = GameObject::Create("Meteorite");
        rock->transform().SetPosition(Vec3(0, 30, 0));
        rock->AddComponent<SphereCollider>();
        auto* rb = rock->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(50);
        rock->AddComponent<MeteoriteController>();
        Steps(1);
        // The rock gains 1000 x 0.02 = 20 in the first step. Were its mass of 50 taken into
        // account, it would gain only 0.4.
        EXPECT_NEAR(rb->velocity().y, -1000 * 0.02f, 1e-3f) << "mass is ignored";
        Steps(1);
        EXPECT_NEAR(rb->velocity().y, -20, 1e-3f) << "one step only, no gravity yet";
        // Two seconds are enough for the 30 units of fall, which take about 1.5 s at speed 20.
        Steps(100);
        EXPECT_FALSE(rock->activeSelf());
        EXPECT_TRUE(rb->useGravity());
        EXPECT_EQ(log.Contains("Hit Target"), std::string(tag) == "Player") << tag;
        // Both go before the next pass, so that its rock cannot land on a ground with the previous
        // tag.
        DestroyImmediate(ground);
        DestroyImmediate(rock);
    }
}

using engine::testing::CarFixture;
using CarHazards = CarFixture;

TEST_F(CarHazards, TheCarSmashesABreakableWallItHitsHard) {
    Ground();
    // Builds a wall across the car's path with its hidden pieces and returns the breakable,
    // through which the test later reaches both.
    auto makeWall = [](float z) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(Vec3(0, 1, z));
        wall->AddComponent<BoxCollider>()->size = Vec3(6, 2, 0.5f);
        GameObject* pieces = GameObject::Create("Pieces");
        pieces->SetActive(false);
        auto* b = wall->AddComponent<BreakableObstacle>();
        b->pieceContainer = pieces;
        return b;
    };
    BreakableObstacle* soft = makeWall(4);   // reached slowly
    BreakableObstacle* hard = makeWall(90);  // reached at speed
    CarController* car = SpawnCar({.speed = 100, .power = 100});
    car->input.throttle = 1;
    Seconds(1.5f);
    // The car has had 1.5 s of full throttle, and the near wall must still stand. It is then
    // switched off so the car can gain speed for the far one.
    EXPECT_TRUE(soft->gameObject().activeSelf());
    soft->gameObject().SetActive(false);  // out of the way
    Seconds(6);
    EXPECT_FALSE(hard->gameObject().activeSelf());
    EXPECT_TRUE(hard->pieceContainer->activeSelf());
}

}  // namespace
}  // namespace game
