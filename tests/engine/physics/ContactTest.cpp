/*
 * Runs small scenes through the physics world and checks which contact and trigger calls reach
 * components, in what order and how often. ContactProbe sits on an object and turns the calls into
 * log lines, impact speeds and a callback. A scene is built, stepped for a known time, and the log
 * is compared with what the geometry implies. Several probes may write to one log, which is how
 * the order between objects becomes visible.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Records the contact calls its object receives, in order.
class ContactProbe : public Component {
  public:
    // Not owned, and may be null, in which case the contact lines are dropped while speeds and the
    // callback still work.
    std::vector<std::string>* log = nullptr;
    std::vector<float> impactSpeeds;
    // Runs last in OnCollisionEnter, after the line and the speed are recorded, so a handler that
    // destroys or deactivates objects does not lose the record of its own hit.
    std::function<void(const Collision&)> onCollision;
    void OnTriggerEnter(Collider& other) override { Add("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Add("exit " + other.gameObject().name); }
    void OnCollisionExit(const Collision& c) override { Add("left " + c.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        Add("hit " + c.gameObject()->name);
        impactSpeeds.push_back(glm::length(c.relativeVelocity));
        if (onCollision) onCollision(c);
    }

  private:
    void Add(const std::string& s) {
        if (log) log->push_back(name() + ": " + s);
    }
};

using Contacts = PhysicsFixture;

TEST_F(Contacts, CollisionEnterCarriesTheImpactSpeedAndContacts) {
    GameObject* ground = Ground();
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    Rigidbody* ball = Ball(Vec3(0, 5.5f, 0));
    std::vector<Vec3> normals;
    groundProbe->onCollision = [&](const Collision& c) {
        for (const ContactPoint& p : c.contacts) normals.push_back(p.normal);
        EXPECT_EQ(c.rigidbody, ball);
    };
    // The ball's underside starts 5 above the ground and needs about 1 s to fall; 100 steps are 2
    // s, leaving time for a wrongly repeated enter to show up.
    Steps(100);
    // Dropped from 5 units: about sqrt(2 g h) = 9.9 at impact, once.
    ASSERT_EQ(groundProbe->impactSpeeds.size(), 1u);
    EXPECT_NEAR(groundProbe->impactSpeeds[0], 9.9f, 0.4f);
    ASSERT_FALSE(normals.empty());
    EXPECT_NEAR(normals[0].y, -1, 1e-3f);  // from the ball towards the ground
}

TEST_F(Contacts, TriggersReportEnterAndExitToBothSidesInCreationOrder) {
    std::vector<std::string> log;
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition(Vec3(0, 0, 0));
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactProbe>()->log = &log;
    Rigidbody* ball = Ball(Vec3(0, 3, 0));
    ball->gameObject().name = "Ball";
    ball->gameObject().AddComponent<ContactProbe>()->log = &log;
    // The zone spans y from -0.5 to 0.5 and there is no ground below it, so in 2 s the ball drops
    // some 19 units and both enter and exit have happened.
    Steps(100);  // falls through the zone and on
    std::vector<std::string> expected = {"Zone: enter Ball", "Ball: enter Zone", "Zone: exit Ball",
                                         "Ball: exit Zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(Contacts, EachColliderOfACompoundBodyIsReportedAsItself) {
    std::vector<std::string> log;
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetLocalScale(Vec3(10, 1, 10));
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactProbe>()->log = &log;
    GameObject* car = GameObject::Create("Chassis");
    car->transform().SetPosition(Vec3(0, 3, 0));
    car->AddComponent<BoxCollider>()->size = Vec3(2, 0.5f, 4);
    GameObject* cabin = GameObject::Create("Cabin", &car->transform());
    // The cabin's underside is at 3 + 0.75 - 0.5 = 3.25 and the chassis's at 2.75, so they reach
    // the zone's top at 0.5 after falling 2.75 and 2.25.
    cabin->transform().SetLocalPosition(Vec3(0, 0.75f, 0));
    cabin->AddComponent<BoxCollider>()->size = Vec3(1.5f, 1, 2);
    car->AddComponent<Rigidbody>();
    Steps(60);
    // Both enter, the chassis first as it leads the fall; the body's object hears both.
    std::vector<std::string> expected = {"Zone: enter Chassis", "Zone: enter Cabin"};
    // Exits are logged in the same run, as both parts fall right through in 1.2 s, so just the
    // first two lines are compared.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2), expected);
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughEachOther) {
    Ground();
    Rigidbody* ball = Ball(Vec3(0, 3, 0));
    ball->gameObject().layer = LayerMask::NameToLayer("Wheel");
    // The collider already exists when the layer changes, so it is refreshed to take the new layer
    // on.
    ball->GetComponent<Collider>()->Refresh();
    Physics::IgnoreLayerCollision(0, LayerMask::NameToLayer("Wheel"));
    // Asked with the layers swapped, since an ignored pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Wheel"), 0));
    Steps(60);
    // A ball stopped by the ground would rest at 0.5; in free fall for 1.2 s it gets to about -4.
    EXPECT_LT(ball->transform().position().y, -2);
}

TEST_F(Contacts, StaticTriggerSeesKinematicBodiesButNotScenery) {
    std::vector<std::string> log;
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactProbe>()->log = &log;
    GameObject* wall = GameObject::Create("Wall");
    // The wall stands inside the zone from the start, so a trigger that reported static scenery
    // would log it at the first step.
    wall->AddComponent<BoxCollider>();
    Rigidbody* mover = Ball(Vec3(5, 0, 0));
    mover->gameObject().name = "Mover";
    mover->SetKinematic(true);
    Steps(2);
    // The mover starts 5 units away, clear of the zone, so its entry comes from this move.
    mover->MovePosition(Vec3(0, 0, 0));
    Steps(2);
    EXPECT_EQ(log, std::vector<std::string>{"Zone: enter Mover"});
}

// A trigger carried by a kinematic body (the chase camera's volume) meets the static scenery it
// is moved into, and leaves it again.
TEST_F(Contacts, TriggerOnAKinematicBodyMeetsScenery) {
    std::vector<std::string> log;
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->size = Vec3(1, 4, 4);
    GameObject* eye = GameObject::Create("Eye");
    eye->transform().SetPosition(Vec3(5, 0, 0));
    auto* volume = eye->AddComponent<SphereCollider>();
    volume->radius = 0.6f;
    volume->SetTrigger(true);
    eye->AddComponent<Rigidbody>()->SetKinematic(true);
    eye->AddComponent<ContactProbe>()->log = &log;
    Steps(2);
    EXPECT_TRUE(log.empty());
    // With radius 0.6 the sphere reaches x = 0.3, which is 0.2 inside the wall; from x = 5 it
    // reaches no further than 4.4.
    eye->transform().SetPosition(Vec3(0.9f, 0, 0));  // grazing the face at x = 0.5
    Steps(2);
    eye->transform().SetPosition(Vec3(5, 0, 0));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Eye: enter Wall", "Eye: exit Wall"}));
}

TEST_F(Contacts, HandlersMayDestroyOrDeactivateWhatTheyTouch) {
    GameObject* ground = Ground();
    auto* probe = ground->AddComponent<ContactProbe>();
    // The three balls start at the same height and land in the same step, so when the first
    // handler runs, the contacts of the other two are already due. Those must be dropped, not
    // delivered to objects that are gone.
    Rigidbody* a = Ball(Vec3(-2, 1, 0));
    Rigidbody* b = Ball(Vec3(2, 1, 0));
    Rigidbody* c = Ball(Vec3(0, 1, 0));
    int hits = 0;
    probe->onCollision = [&](const Collision& hit) {
        ++hits;
        // The first ball to land takes the others away with it.
        if (b) DestroyImmediate(&b->gameObject());
        c->gameObject().SetActive(false);
        // Cleared so that a second call, which would fail the count below, does not touch the
        // destroyed ball.
        b = nullptr;
        hit.gameObject()->SetActive(false);
    };
    Steps(60);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The ground has no Rigidbody and is not counted; the inactive balls have left the world as
    // well.
    EXPECT_EQ(world.BodyCount(), 0);
}

TEST_F(Contacts, RestingContactIsEnteredOnceAndReenteredAfterALift) {
    GameObject* ground = Ground();
    auto* probe = ground->AddComponent<ContactProbe>();
    Rigidbody* ball = Ball(Vec3(0, 0.6f, 0));
    // 4 s of lying still: a contact that was dropped and found again, or lost as the ball fell
    // asleep, would count as a second enter.
    Steps(200);
    EXPECT_EQ(probe->impactSpeeds.size(), 1u);
    // Lifting the ball by its transform ends the contact, so the next landing is a new one.
    ball->transform().SetPosition(Vec3(0, 2, 0));
    Steps(100);
    EXPECT_EQ(probe->impactSpeeds.size(), 2u);
}

// A stack asleep on the ground keeps its contacts while it sleeps and while it wakes; taking the
// top box off ends exactly its contact, with the points it had.
TEST_F(Contacts, ASleepingStackKeepsItsContactsThroughWakingUp) {
    std::vector<std::string> log;
    Ground();
    auto box = [&](const char* name, float y) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(Vec3(0, y, 0));
        o->AddComponent<BoxCollider>();
        auto* probe = o->AddComponent<ContactProbe>();
        probe->log = &log;
        // The callback runs on enter, so this demands that a reported collision comes with at
        // least one point.
        probe->onCollision = [](const Collision& c) { EXPECT_GT(c.contactCount(), 0); };
        return o->AddComponent<Rigidbody>();
    };
    Rigidbody* bottom = box("Bottom", 0.5f);
    Rigidbody* top = box("Top", 1.5f);
    // 6 s, well past the default sleep delay of 2 s.
    Steps(300);
    ASSERT_TRUE(bottom->IsSleeping() && top->IsSleeping());
    const std::vector<std::string> settled = {"Bottom: hit Ground", "Bottom: hit Top",
                                              "Top: hit Bottom"};
    // The order in which the contacts of the stack begin is not part of the check, so a sorted
    // copy is compared; the expected list is in alphabetical order for that reason.
    std::vector<std::string> sorted = log;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, settled);
    log.clear();
    bottom->WakeUp();
    Steps(5);
    // gtest evaluates the streamed part on failure alone, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
    // Sets the top box down beside the stack at ground height, so it leaves one contact and gains
    // another within the two steps.
    top->transform().SetPosition(Vec3(5, 0.5f, 0));
    Steps(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bottom: left Top"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Top: left Bottom"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Top: hit Ground"), 1);
}

}  // namespace
}  // namespace engine::testing
