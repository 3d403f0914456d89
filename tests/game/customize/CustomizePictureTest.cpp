// The paint screen rendered through SDL's offscreen driver; skipped without a GL context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/TestHarness.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeFlow.h"
#include "game/customize/CustomizeUIController.h"
#include "game/profile/UserData.h"
#include "scenes/menu/CustomizeScreens.h"
#include "scenes/menu/CustomizeShowroom.h"

namespace game {
namespace {

using namespace engine;

// SetUp leaves the paint screen open on a blue car; Shot then copies the frame into a texture and
// At reads one point of a named element from it.
struct PaintPicture : ::testing::Test {
    static constexpr int W = 1280, H = 720;
    Harness h;
    Platform platform;
    scenes::CustomizeScreens screens;

    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. This has to come
        // before Init, which brings SDL's video up.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // Shutdown is also called after an Init that failed.
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        UserData::current = std::make_unique<UserData>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        screens = scenes::BuildCustomizeScreens(canvas->transform());
        auto paint = std::make_shared<Material>("CarBody");
        paint->SetColor("_MainColor", Color(0, 0, 1, 1));
        GameObject* car = scenes::BuildShowroomCar(nullptr, paint);
        h.Frame();
        screens.flow->Open(*car, "car_picture", nullptr);
        h.Frames(30);
        screens.hub->OpenCustomizeColor();
        // The hub gives way to the paint screen over these frames, so pixels are read from a
        // settled picture.
        h.Frames(40);
    }
    void TearDown() override { platform.Shutdown(); }
    Texture Shot() {
        // A colour set just before the call has to be drawn before it can be read back.
        h.Frames(2);
        Texture shot(W, H);
        RenderTexture::active = nullptr;
        Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
        return shot;
    }
    // Finds the nth element of that name, counted from 0 among matching names only, and reads the
    // pixel at a fraction of its rectangle measured from the minimum corner. With a bar from x 400
    // to 800, a fraction of 0.5 reads x 600.
    Color At(const Texture& shot, const char* name, int nth, Vec2 fraction) {
        int seen = 0;
        for (RectTransform* rt :
             h.world().FindObject("CustomizePaint")->GetComponentsInChildren<RectTransform>())
            if (rt->gameObject().name == name && seen++ == nth) {
                const Rect r = rt->ScreenBounds();
                const Vec2 p = r.min() + r.size() * fraction;
                return shot.GetPixel(int(p.x), int(p.y));
            }
        // This failure does not stop the test; the clear colour returned lets the remaining checks
        // run.
        ADD_FAILURE() << "no " << name;
        return Color::Clear();
    }
};

// Alpha is not compared. The tolerance leaves room for samples taken just inside an edge:
// saturation and value 0.97 on a blue hue give about (0.03, 0.03, 0.97), which still passes as
// pure blue.
void ExpectNear(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.08f) << what;
    EXPECT_NEAR(got.g, want.g, 0.08f) << what;
    EXPECT_NEAR(got.b, want.b, 0.08f) << what;
}

TEST_F(PaintPicture, HueBarAndSquareShowTheHsvPlaneOfTheCarsColour) {
    Texture shot = Shot();
    ExpectNear(At(shot, "Hue", 0, {0.005f, 0.2f}), Color(1, 0, 0), "hue bar starts red");
    ExpectNear(At(shot, "Hue", 0, {0.5f, 0.2f}), Color(0, 1, 1), "half way is cyan");
    // The car is blue: the square's saturated bright corner is blue, white top-left, black below.
    ExpectNear(At(shot, "SV", 0, {0.97f, 0.97f}), Color(0, 0, 1), "hue corner");
    // Saturation 0.03 at value 0.97 gives about (0.94, 0.94, 0.97), within the tolerance of white.
    ExpectNear(At(shot, "SV", 0, {0.03f, 0.97f}), Color(1, 1, 1), "white corner");
    ExpectNear(At(shot, "SV", 0, {0.5f, 0.03f}), Color(0, 0, 0), "black edge");

    // Yellow lies at another hue than the car's blue, so the corner sampled before must change
    // colour.
    screens.paint->colorPicker->SetColor(Color(1, 1, 0));
    shot = Shot();
    ExpectNear(At(shot, "SV", 0, {0.97f, 0.97f}), Color(1, 1, 0), "the square follows the hue");
}

}  // namespace
}  // namespace game
