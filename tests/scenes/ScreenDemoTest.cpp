/*
 * Builds the demo screen on a bare canvas and runs the harness clock through one cycle without any
 * input: half faded in at 0.2 s, opaque at 1.2 s, closed at 3.5 s and open again at 4.8 s. The
 * waits add up, so changing one moves every later check.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/gallery/ScreenDemo.h"

namespace scenes {
namespace {

TEST(ScreenDemo, OpensWithItsAnimationsThenClosesAndReopens) {
    engine::Harness h;
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    h.engine().world().BeginBatch();
    BuildScreenDemo(root->transform(), {0, 0.8f}, {1, 1});
    h.engine().world().EndBatch();
    auto* screen = engine::FindFirstObjectByType<GalleryScreen>();
    ASSERT_NE(screen, nullptr);

    h.Seconds(0.2);
    EXPECT_TRUE(screen->IsActive());
    EXPECT_GT(screen->group->alpha, 0.0f);
    EXPECT_LT(screen->group->alpha, 1.0f);  // still fading in
    h.Seconds(1.0);
    EXPECT_FLOAT_EQ(screen->group->alpha, 1.0f);
    h.Seconds(2.3);  // past the shown time and the fade-out
    EXPECT_FALSE(screen->IsActive());
    h.Seconds(1.3);
    EXPECT_TRUE(screen->IsActive());
}

}  // namespace
}  // namespace scenes
