/*
 * Checks how scenes replace each other and when a requested load takes effect. Scenes are
 * registered under an index with a function that builds their objects, and LoadNow sets up the
 * first one before a second is requested. The harness frames in between show that neither
 * LoadScene nor LoadSceneAsync swaps the scene inside the call itself.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"

namespace engine {
namespace {

struct Tagged : Component {
    int* awakes = nullptr;
    // The null check lets the component wake without a counter; in that case the wake is simply
    // not counted.
    void Awake() override {
        if (awakes) ++*awakes;
    }
};

TEST(Scenes, LoadReplacesSceneButKeepsSurvivors) {
    Harness h;
    auto& scenes = h.engine().scenes();
    scenes.Register(0, "menu", [] {
        GameObject::Create("menuThing");
        GameObject* keep = GameObject::Create("keeper");
        // Marks the object to outlive its scene. After the second load it is still found, while
        // menuThing is gone.
        DontDestroyOnLoad(*keep);
    });
    scenes.Register(1, "play", [] { GameObject::Create("playThing"); });
    scenes.LoadNow(0);
    EXPECT_NE(h.world().FindObject("menuThing"), nullptr);

    scenes.LoadScene(1);
    EXPECT_NE(h.world().FindObject("menuThing"), nullptr);  // synchronous: end of this frame
    h.Frame();
    EXPECT_EQ(h.world().FindObject("menuThing"), nullptr);
    EXPECT_NE(h.world().FindObject("playThing"), nullptr);
    EXPECT_NE(h.world().FindObject("keeper"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
}

TEST(Scenes, AsyncLoadCompletesAtALaterFrame) {
    Harness h;
    auto& scenes = h.engine().scenes();
    int awakes = 0;
    scenes.Register(0, "menu", [] {});
    scenes.Register(1, "play", [&] {
        auto* t = GameObject::Create("x")->AddComponent<Tagged>();
        t->awakes = &awakes;  // set before the creation hook: the load is a batch
    });
    scenes.LoadNow(0);
    auto op = scenes.LoadSceneAsync(1);
    // One frame is not enough for an asynchronous load; it is done after the second. The count of
    // 1 then shows that the new object was woken exactly once.
    h.Frame();
    EXPECT_FALSE(op->isDone);
    h.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(awakes, 1);
}

}  // namespace
}  // namespace engine
