// The level-complete screen drawn through SDL's offscreen driver; skipped without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/controls/PlayerCanvas.h"
#include "engine/controls/PlayerCanvasBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/UserData.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/ui/kit/Palette.h"
#include "scenes/play/screens/PlayScreens.h"

namespace scenes::screens {
namespace {

using namespace engine;
using namespace game::kit;

// Renders into a window of fixed size and reads the pixels back, so the tests can compare what was
// really drawn with the expected colours.
struct WinScreenPicture : ::testing::Test {
    static constexpr int W = 640, H = 360;
    Harness h;
    Platform platform;

    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. This has to come
        // before Init, which opens the video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        // A skip here keeps the test body from running, but TearDown still follows, so Shutdown is
        // also called after an Init that returned false.
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        game::UserData::current = std::make_unique<game::UserData>();
    }
    void TearDown() override { platform.Shutdown(); }
    // Samples one pixel at a fraction of the named element's bounds, measured from their min
    // corner. For bounds starting at (100, 40) with size (200, 50), the fraction (0.12, 0.3) reads
    // pixel (124, 55).
    Color At(const char* name, Vec2 fraction, const Texture& shot) {
        const engine::Rect r =
            h.world().FindObject(name)->GetComponent<RectTransform>()->ScreenBounds();
        Vec2 p = r.min() + r.size() * fraction;
        return shot.GetPixel(int(p.x), int(p.y));
    }
};

TEST_F(WinScreenPicture, ButtonsShowTheirFacesOnceArrived) {
    PlayScreens s = BuildPlayScreens(nullptr);
    s.win->Show();
    // 138 frames at 30 per second, long enough for the buttons to have arrived.
    h.Seconds(4.6, 1.0 / 30);
    Texture shot(W, H);
    RenderTexture::active = nullptr;
    Graphics::ReadPixels(shot, engine::Rect(0, 0, W, H), 0, 0);

    struct Case {
        const char* button;
        Color face;
    } cases[] = {{"ButtonNextLevel", kGreen},
                 {"ButtonRetry", kOrange},
                 {"ButtonHome", kSteel},
                 {"ButtonX3Reward", kGreen},
                 {"ButtonFreeCash", kBlue}};
    for (const Case& c : cases) {
        // Low on the face, clear of the label and the shine.
        Color got = At(c.button, {0.12f, 0.3f}, shot);
        // The tolerance of 0.08 per channel is about 20 steps of an 8-bit colour.
        EXPECT_NEAR(got.r, c.face.r, 0.08f) << c.button;
        EXPECT_NEAR(got.g, c.face.g, 0.08f) << c.button;
        EXPECT_NEAR(got.b, c.face.b, 0.08f) << c.button;
    }
    // The title's banner is warm, the backdrop around it dim.
    Color banner = At("Banner", {0.5f, 0.2f}, shot);
    EXPECT_GT(banner.r, 0.8f);
    // Warm means red well above blue: a red of 0.9 needs a blue below 0.5.
    EXPECT_GT(banner.r, banner.b + 0.4f);
}

// The speed readout over the white start deck: its plate and outline keep the digits apart
// from what lies behind.
TEST_F(WinScreenPicture, TheSpeedReadoutReadsOverWhite) {
    GameObject* back = GameObject::Create("WhiteDeck");
    back->AddComponent<RectTransform>();
    // The low sorting order puts this canvas behind the gauges.
    back->AddComponent<Canvas>()->sortingOrder = -10;
    GameObject* fill = GameObject::Create("Fill", &back->transform());
    fill->AddComponent<RectTransform>()->Stretch();
    Image* white = fill->AddComponent<Image>();
    white->color = Color::White();
    PlayerCanvas* canvas = BuildPlayerCanvas();
    canvas->SetGaugesVisible(true);
    canvas->speedText->text = "188";
    h.Frames(2);
    Texture shot(W, H);
    RenderTexture::active = nullptr;
    Graphics::ReadPixels(shot, engine::Rect(0, 0, W, H), 0, 0);
    const engine::Rect r = canvas->speedText->rectTransform()->ScreenBounds();
    // Starting at the opposite extremes lets the first pixel set both. If the bounds held no
    // pixels, darkest would stay 1 and the first check would fail.
    float darkest = 1, lightest = 0;
    // The scan stays a pixel inside the text's bounds, so rounding at the edges does not bring in
    // outside pixels.
    for (int y = int(r.min().y) + 1; y < int(r.max().y) - 1; ++y)
        for (int x = int(r.min().x) + 1; x < int(r.max().x) - 1; ++x) {
            Color c = shot.GetPixel(x, y);
            float l = (c.r + c.g + c.b) / 3;
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    EXPECT_LT(darkest, 0.45f) << "something dark behind or around the digits";
    // Bare white would give 1 for both values, a spread of 0, so the readout has to supply light
    // and dark alike.
    EXPECT_GT(lightest - darkest, 0.45f) << "the digits stand out";
}

}  // namespace
}  // namespace scenes::screens
