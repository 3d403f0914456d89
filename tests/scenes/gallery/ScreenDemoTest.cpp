#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIInputBlocker.h"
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

// The demo is the screen others copy, so it keeps the screens' order: OnShow before the block
// and the animations, OnHide before anything else, and a blocker that really takes taps.
TEST(ScreenDemo, FollowsTheScreensOrderWithARealBlocker) {
    engine::Harness h;
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    h.engine().world().BeginBatch();
    BuildScreenDemo(root->transform(), {0, 0.8f}, {1, 1});
    h.engine().world().EndBatch();
    auto* screen = engine::FindFirstObjectByType<GalleryScreen>();
    ASSERT_NE(screen, nullptr);
    engine::GameObject* blocker = screen->blocker.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_NE(blocker->GetComponent<game::UIInputBlocker>(), nullptr);
    h.Seconds(1.5);  // the cycle's first opening is over
    EXPECT_FALSE(blocker->activeSelf());
    engine::DestroyImmediate(engine::FindFirstObjectByType<GalleryScreenCycle>());  // by hand now

    bool blockedAtHide = true;
    float alphaAtHide = 0;
    screen->OnHide = [&] {
        blockedAtHide = blocker->activeSelf();
        alphaAtHide = screen->group->alpha;
    };
    screen->Hide();
    EXPECT_FALSE(blockedAtHide);  // OnHide ran first
    EXPECT_FLOAT_EQ(alphaAtHide, 1.0f);
    EXPECT_TRUE(blocker->activeSelf());
    h.Seconds(0.5);
    EXPECT_FALSE(screen->IsActive());
    EXPECT_TRUE(screen->group->interactable);

    bool blockedAtShow = true;
    float alphaAtShow = 0;
    screen->OnShow = [&] {
        blockedAtShow = blocker->activeSelf();
        alphaAtShow = screen->group->alpha;
    };
    h.Seconds(0.5);  // the blocker of the close is down again
    screen->Show();
    EXPECT_FALSE(blockedAtShow);         // before the block
    EXPECT_FLOAT_EQ(alphaAtShow, 1.0f);  // before the fade-in set it to its start
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_LT(screen->group->alpha, 1.0f);  // the animations run after OnShow
    // Closing and opening again at once: the opening wins and the screen stays up.
    screen->Hide();
    screen->Show();
    h.Seconds(0.6);
    EXPECT_TRUE(screen->IsActive());
    EXPECT_TRUE(screen->group->interactable);
}

}  // namespace
}  // namespace scenes
