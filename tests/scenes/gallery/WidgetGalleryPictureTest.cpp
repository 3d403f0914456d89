// The widget gallery rendered through SDL's offscreen driver; skipped without a GL context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/gallery/WidgetGallery.h"

namespace scenes {
namespace {

using namespace engine;

struct WidgetGalleryPicture : ::testing::Test {
    static constexpr int W = 600, H = 500;
    Harness h;
    Platform platform;

    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so a run can choose
        // another one. It has to come before Init, because SDL reads the variable when its video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // The gallery fills the upper 70%; the strip below stays black unless something
        // leaks out of its clipping.
        GameObject* area = GameObject::Create("Area", &canvas->transform());
        auto* rt = area->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0.3f}, {1, 1});
        rt->sizeDelta = Vec2(0);
        BuildWidgetGallery(area->transform());
    }
    // GoogleTest calls this even when SetUp skipped, so Shutdown also runs after an Init that
    // returned false.
    void TearDown() override { platform.Shutdown(); }

    Texture Shot() {
        h.Frames(3);
        Texture shot(W, H);
        // With no render texture active, the read takes the screen's own pixels.
        RenderTexture::active = nullptr;
        Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
        return shot;
    }
    // The fraction runs from the rect's minimum corner: {0, 0} is that corner and {0.5, 0} the
    // middle of the bottom edge. The name must belong to a built object.
    Vec2 PointIn(const char* name, Vec2 fraction) {
        const Rect r = h.world().FindObject(name)->GetComponent<RectTransform>()->ScreenBounds();
        return r.min() + r.size() * fraction;
    }
};

TEST_F(WidgetGalleryPicture, ButtonsShowTheirColoursAndTheListStaysInsideItsView) {
    Texture shot = Shot();
    Vec2 play = PointIn("Play", {0.06f, 0.5f});
    Color c = shot.GetPixel(int(play.x), int(play.y));
    EXPECT_GT(c.g, c.r + 0.2f) << "the Play button is green";
    EXPECT_GT(c.g, c.b + 0.1f);

    Vec2 locked = PointIn("Locked", {0.06f, 0.5f});
    c = shot.GetPixel(int(locked.x), int(locked.y));
    // Black also has three equal channels, so this rules out a button that was not drawn before
    // the grey is checked.
    EXPECT_GT(c.r, 0.2f);
    EXPECT_NEAR(c.r, c.g, 0.02f) << "drawn with the greyscale material";
    EXPECT_NEAR(c.g, c.b, 0.02f);

    // Twelve rows do not fit the list's view: without clipping they would spill below it.
    Vec2 below = PointIn("Levels", {0.5f, 0});
    // Screen y grows upwards, so subtracting goes down from the list's bottom edge.
    for (int dy : {10, 40, 80}) {
        Color under = shot.GetPixel(int(below.x), int(below.y) - dy);
        EXPECT_LT(under.r + under.g + under.b, 0.05f) << dy << " pixels below the list";
    }
}

}  // namespace
}  // namespace scenes
