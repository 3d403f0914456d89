/*
 * Checks that a scene singleton is created on demand, outlives a scene reload and gets rid of
 * later copies. Each test runs its own engine; the copies come from loading the same scene twice
 * or from building an object by hand, and the first instance has to win.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/log/Log.h"
#include "game/profile/SceneSingleton.h"
#include "game/profile/SerializeEventHandler.h"
#include "game/profile/UserData.h"

namespace game {
namespace {

class DemoService : public SceneSingleton<DemoService> {
  public:
    int value = 0;
};

TEST(SceneSingleton, InstanceCreatesOneNamedObject) {
    engine::Harness h;
    DemoService* a = DemoService::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name, "DemoService");
    EXPECT_EQ(DemoService::Instance(), a);
    // The second Instance() call found the first object and did not create another.
    EXPECT_EQ(h.world().ObjectCount(), 1u);
    EXPECT_TRUE(DemoService::IsInstanceExisting());
}

TEST(SceneSingleton, ReloadedSceneCopyDestroysItself) {
    engine::Harness h;
    auto& scenes = h.engine().scenes();
    scenes.Register(0, "menu", [] {
        auto* s = engine::GameObject::Create("service")->AddComponent<DemoService>();
        s->value = 7;
        engine::GameObject::Create("saver")
            ->AddComponent<SerializeEventHandler>()
            ->dontDestroyOnLoad = true;
    });
    // The profile is static and may be left over from an earlier test; it has to be empty for the
    // session count below to start at 1.
    UserData::current.reset();
    UserData::isLoaded = false;
    scenes.LoadNow(0);
    DemoService* first = DemoService::Instance();
    first->value = 1;
    engine::LogCapture log;
    scenes.LoadScene(0);
    // LoadScene() does not finish at once as LoadNow() does, so frames must run for the reload and
    // the removal of the copies.
    h.Frames(2);
    EXPECT_EQ(DemoService::Instance(), first);
    EXPECT_EQ(engine::FindObjectsByType<DemoService>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsByType<SerializeEventHandler>().size(), 1u);
    EXPECT_TRUE(log.Contains("Duplicate Singleton: Destroy saver"));
    // Two scene loads count as one session, because the profile is loaded once.
    EXPECT_EQ(UserData::current->session, 1);
    UserData::current.reset();
    UserData::isLoaded = false;
}

// The reloaded scene's copy must not be seen for the frame before its destruction takes
// effect: its object, and whatever hangs under it (a loading cover), is inactive at once.
TEST(SceneSingleton, ADuplicateIsDeactivatedAtOnce) {
    engine::Harness h;
    DemoService* first = DemoService::Instance();
    h.Frame();
    engine::World& world = h.world();
    world.BeginBatch();  // as a scene load builds its objects
    engine::GameObject* copy = engine::GameObject::Create("DemoService");
    engine::GameObject* cover = engine::GameObject::Create("Cover", &copy->transform());
    copy->AddComponent<DemoService>();
    world.EndBatch();
    EXPECT_FALSE(copy->activeSelf());
    // The cover is checked through the hierarchy, since it is its parent that gets switched off.
    EXPECT_FALSE(cover->activeInHierarchy());
    EXPECT_TRUE(first->gameObject().activeSelf());
    h.Frame();
    // Inactive objects are included here, so a count of one means that the copy is gone and not
    // just hidden.
    EXPECT_EQ(engine::FindObjectsByType<DemoService>(true).size(), 1u);
    EXPECT_EQ(DemoService::Instance(), first);
}

}  // namespace
}  // namespace game
