// The sky's haze and sun through SDL's offscreen driver, at the low and the high level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

struct WorldPicture : ::testing::TestWithParam<int> {
    Harness h;
    Platform platform;
    Camera* cam = nullptr;
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(GetParam());
        GameObject* c = GameObject::Create("cam");
        cam = c->AddComponent<Camera>();
        cam->farClipPlane = 5000;
    }
    void TearDown() override {
        platform.Shutdown();
        QualitySettings::SetQualityLevel(2);
    }
    Texture Frame() {
        h.Frame();
        Texture shot(W, H);
        RenderTexture::active = nullptr;
        Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
        return shot;
    }
    Color At(const Texture& t, const Vec3& world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return t.GetPixel(int(s.x), int(s.y));
    }
};

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Every sky fogs the distance in its haze: a white block far out is nearly the haze, the same
// block near by keeps its own colour.
TEST_P(WorldPicture, EverySkyHazesTheDistanceInItsOwnColour) {
    GameObject* sun = GameObject::Create("sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles(Vec3(50, 30, 0));
    auto white = std::make_shared<Material>("Standard");
    white->SetColor("_Color", Color::White());
    GameObject* near = CreatePrimitive(PrimitiveType::Cube, nullptr, white);
    near->transform().SetPosition(Vec3(-8, 0, 40));
    near->transform().SetLocalScale(Vec3(10));
    GameObject* far = CreatePrimitive(PrimitiveType::Cube, nullptr, white);
    far->transform().SetPosition(Vec3(1500, 0, 4000));
    far->transform().SetLocalScale(Vec3(600));
    for (int look = 0; look < kSkyLooks; ++look) {
        SCOPED_TRACE(look);
        RenderSettings::skybox = CreateSkyMaterial(look);
        Color haze = RenderSettings::skybox->GetColor("_GroundColor");
        Texture shot = Frame();
        Color farSeen = At(shot, far->transform().position());
        Color nearSeen = At(shot, near->transform().position() - Vec3(0, 0, 5));
        EXPECT_LT(Distance(farSeen, haze), 0.12f);
        EXPECT_GT(Distance(nearSeen, haze), 0.25f);
    }
}

// The sun (or the moon) stands where the scene's light comes from, whichever way it points.
TEST_P(WorldPicture, TheSunStandsWhereTheLightComesFrom) {
    cam->farClipPlane = 1000;
    GameObject* sun = GameObject::Create("sun");
    sun->AddComponent<Light>();
    for (float yaw : {30.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        sun->transform().SetEulerAngles(Vec3(25, yaw, 0));
        Vec3 toSun = -sun->transform().forward();
        cam->transform().SetRotation(math::LookRotation(toSun, Vec3(0, 1, 0)));
        for (int look : {0, 2}) {
            RenderSettings::skybox = CreateSkyMaterial(look);
            Texture shot = Frame();
            Color disc = shot.GetPixel(W / 2, H / 2);
            Color aside = shot.GetPixel(W / 2 + W / 3, H / 2);
            EXPECT_GT(disc.r + disc.g + disc.b, aside.r + aside.g + aside.b + 0.6f) << look;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldPicture, ::testing::Values(0, 2));

}  // namespace
