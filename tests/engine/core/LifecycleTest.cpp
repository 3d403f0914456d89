/*
 * Pins down when the engine calls a component's hooks: on creation, activation, destruction,
 * instantiation from a prefab and on each frame. Most tests attach a LifecycleProbe, let the
 * harness run frames and compare the journal or the counters. Objects are created in the world of
 * the live Harness, so a Harness has to exist first. Where a probe writes to a journal, the
 * journal is declared before the harness, since locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/TestHarness.h"
#include "tests/engine/core/LifecycleProbe.h"

namespace engine {
namespace {

using testing::LifecycleProbe;
using Journal = std::vector<std::string>;

// Adding a probe outside a batch wakes it at once; the journal is attached afterwards, so the
// harness helper adds it inside a batch.
LifecycleProbe* AddProbe(World& w, GameObject& o, Journal& j, const std::string& label) {
    // Hooks wait until EndBatch, by which time journal and label are set. Without the batch, Awake
    // and OnEnable would run inside AddComponent and be lost.
    w.BeginBatch();
    auto* p = o.AddComponent<LifecycleProbe>();
    p->journal = &j;
    p->label = label;
    w.EndBatch();
    return p;
}

TEST(Lifecycle, CreationEnableStartThenUpdatesInOrder) {
    Journal j;  // outlives the engine, which still reports teardown into it
    Harness h;
    GameObject* o = GameObject::Create("a");
    LifecycleProbe* p = AddProbe(h.world(), *o, j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    // Start waits for the first frame and comes once; that same frame already counts one Update
    // and one LateUpdate.
    h.Frame();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->lateUpdates, 1);
    h.Frames(2);
    EXPECT_EQ(p->updates, 3);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    Journal j;  // outlives the engine, which still reports teardown into it
    Harness h;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    LifecycleProbe* p = AddProbe(h.world(), *child, j, "c");
    // The child is active itself, but its parent is not, so even Awake is held back. It is not
    // woken until the parent is switched on, and frames run before that give it no updates.
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    h.Frame();
    EXPECT_EQ(p->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
}

TEST(Lifecycle, DestroyWaitsForEndOfFrameImmediateDoesNot) {
    Journal j;  // outlives the engine, which still reports teardown into it
    Harness h;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    AddProbe(h.world(), *a, j, "a");
    AddProbe(h.world(), *b, j, "b");
    // The raw pointers say nothing about whether their objects still exist. A Ref turns false once
    // its object is gone, so it can be tested after destruction.
    Ref<GameObject> ra(a), rb(b);
    j.clear();
    Destroy(a);
    EXPECT_TRUE(ra);  // still there until the frame ends
    DestroyImmediate(b);
    EXPECT_FALSE(rb);
    // Only b has reported so far: a is marked for destruction but keeps quiet until the frame has
    // run.
    EXPECT_EQ(j, (Journal{"b.OnDisable", "b.OnDestroy"}));
    h.Frame();
    EXPECT_FALSE(ra);
    EXPECT_EQ(j.back(), "a.OnDestroy");
    EXPECT_EQ(h.world().ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingParentTakesChildrenAndDisabledComponentGetsNoHooks) {
    Journal j;  // outlives the engine, which still reports teardown into it
    Harness h;
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", &root->transform());
    LifecycleProbe* p = AddProbe(h.world(), *kid, j, "k");
    // Disabling calls OnDisable right away. Destruction then reports OnDestroy alone, because a
    // component that is already disabled is not disabled a second time.
    p->SetEnabled(false);
    EXPECT_EQ(j.back(), "k.OnDisable");
    Ref<LifecycleProbe> rp(p);
    j.clear();
    DestroyImmediate(root);
    EXPECT_FALSE(rp);
    EXPECT_EQ(j, (Journal{"k.OnDestroy"}));
}

TEST(Lifecycle, TemplateInstanceWakesAfterItIsComplete) {
    Journal j;  // outlives the engine, which still reports teardown into it
    Harness h;
    int seenValue = -1;
    // Copies its value out in Awake, so seenValue shows what the component held at that very
    // moment: 42 if waking came after the build function, 0 if it came before.
    struct Reader : Component {
        int value = 0;
        int* seen = nullptr;
        void Awake() override { *seen = value; }
    };
    Prefab prefab{"Thing", [&](GameObject& root) {
                      auto* r = root.AddComponent<Reader>();
                      r->seen = &seenValue;
                      r->value = 42;  // authored value set before the creation hook
                      GameObject::Create("child", &root.transform());
                  }};
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    GameObject* copy = Instantiate(prefab, &parent->transform());
    EXPECT_EQ(seenValue, 42);
    EXPECT_EQ(copy->name, "Thing(Clone)");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().childCount(), 1);
    // The copy sits at the parent's origin, so it takes over the parent's world height of 2.
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2.0f);
}

TEST(Lifecycle, FindFirstSkipsInactiveAndDestroyed) {
    Harness h;
    struct Marker : Component {};
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Marker>();
    GameObject* b = GameObject::Create("b");
    Marker* mb = b->AddComponent<Marker>();
    // The default search must now pass over a. Once b is gone, a holds the only Marker left, and
    // it is found again only when inactive objects are asked for.
    a->SetActive(false);
    EXPECT_EQ(FindFirstObjectByType<Marker>(), mb);
    DestroyImmediate(b);
    EXPECT_EQ(FindFirstObjectByType<Marker>(), nullptr);
    EXPECT_NE(FindFirstObjectByType<Marker>(true), nullptr);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    Harness h;
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<LifecycleProbe>();
    h.Frames(50, 0.02);  // one second
    // 50 frames of 0.02 s fill about 50 fixed steps. One either way is allowed because summed
    // fractions may cross a step boundary slightly early or late.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    h.engine().clock().timeScale = 0;
    int before = p->fixedUpdates;
    h.Frames(10, 0.02);
    EXPECT_EQ(p->fixedUpdates, before);
    // 50 + 10: Update still runs on each frame at a time scale of 0, while the fixed steps stand
    // still.
    EXPECT_EQ(p->updates, 60);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Access is checked against the type a call is made through, so an override that is private here
// can still be called through the base class.
class PrivateHooks : public Component {
  public:
    int updates = 0;

  private:
    void Update() override { ++updates; }
};

TEST(Lifecycle, NonPublicHooksStillRun) {
    Harness h;
    auto* p = GameObject::Create("p")->AddComponent<PrivateHooks>();
    h.Frames(2);
    EXPECT_EQ(p->updates, 2);
}

}  // namespace
}  // namespace engine
