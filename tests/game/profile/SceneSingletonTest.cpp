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
    EXPECT_EQ(h.world().ObjectCount(), 1u);
    EXPECT_TRUE(DemoService::IsInstanceExisting());
}

TEST(SceneSingleton, ReloadedSceneCopyDestroysItself) {
    engine::Harness h;
    auto& scenes = h.engine().scenes();
    scenes.Register(0, "menu", [] {
        auto* s = engine::GameObject::Create("service")->AddComponent<DemoService>();
        s->value = 7;
        engine::GameObject::Create("saver")->AddComponent<SerializeEventHandler>()->dontDestroyOnLoad = true;
    });
    UserData::current.reset();
    UserData::isLoaded = false;
    scenes.LoadNow(0);
    DemoService* first = DemoService::Instance();
    first->value = 1;
    engine::LogCapture log;
    scenes.LoadScene(0);
    h.Frames(2);
    EXPECT_EQ(DemoService::Instance(), first);
    EXPECT_EQ(engine::FindObjectsByType<DemoService>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsByType<SerializeEventHandler>().size(), 1u);
    EXPECT_TRUE(log.Contains("Duplicate Singleton: Destroy saver"));
    EXPECT_EQ(UserData::current->session, 1);
    UserData::current.reset();
    UserData::isLoaded = false;
}

}  // namespace
}  // namespace game
