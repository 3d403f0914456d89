// The sky's haze and sun through SDL's offscreen driver, at the low and the high level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// Opens a small offscreen window for each test and takes pictures of what the camera sees. The
// test parameter is the quality level.
struct WorldPicture : ::testing::TestWithParam<int> {
    Harness h;
    Platform platform;
    Camera* cam = nullptr;
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. This must come
        // before Init, which picks the driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        // A skip here leaves SetUp at once with cam still null. The test body does not run then,
        // but TearDown does.
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(GetParam());
        GameObject* c = GameObject::Create("cam");
        cam = c->AddComponent<Camera>();
        cam->farClipPlane = 5000;
    }
    void TearDown() override {
        platform.Shutdown();
        // The quality level is global, so it is put back for the tests that follow.
        QualitySettings::SetQualityLevel(2);
    }
    // Runs one whole engine frame before reading, so changes made to the scene since the last call
    // are in the picture.
    Texture Frame() {
        h.Frame();
        Texture shot(W, H);
        RenderTexture::active = nullptr;
        Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
        return shot;
    }
    // Gives the colour drawn where a world point lands on screen. The point must lie inside the
    // view, as the pixel position is not clamped.
    Color At(const Texture& t, const Vec3& world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return t.GetPixel(int(s.x), int(s.y));
    }
};

// Adds up the differences of red, green and blue and ignores alpha: black against white gives 3,
// and 0.04 off in each channel gives 0.12.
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
    // Off to the other side from the near block (x/z is 0.375 here and -0.2 there), so neither
    // hides the other. Its back face at z 4300 is still inside the far plane of 5000.
    far->transform().SetPosition(Vec3(1500, 0, 4000));
    far->transform().SetLocalScale(Vec3(600));
    for (int look = 0; look < kSkyLooks; ++look) {
        SCOPED_TRACE(look);
        RenderSettings::skybox = CreateSkyMaterial(look);
        Color haze = RenderSettings::skybox->GetColor("_GroundColor");
        Texture shot = Frame();
        Color farSeen = At(shot, far->transform().position());
        // The near block is 10 deep, so its front face is 5 closer than its centre.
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
        // The light shines along forward, so its source lies the opposite way. Turning the camera
        // there puts the disc at the middle of the picture.
        Vec3 toSun = -sun->transform().forward();
        cam->transform().SetRotation(math::LookRotation(toSun, Vec3(0, 1, 0)));
        for (int look : {0, 2}) {
            RenderSettings::skybox = CreateSkyMaterial(look);
            Texture shot = Frame();
            Color disc = shot.GetPixel(W / 2, H / 2);
            // With W at 160 this samples x = 80 + 53 = 133, well off the disc but at the same
            // height.
            Color aside = shot.GetPixel(W / 2 + W / 3, H / 2);
            EXPECT_GT(disc.r + disc.g + disc.b, aside.r + aside.g + aside.b + 0.6f) << look;
        }
    }
}

// A stretched particle is drawn as a streak along its motion across the view; an unstretched
// one stays round, and a thrown particle keeps the velocity of what threw it.
TEST_P(WorldPicture, StretchedParticlesStreakAlongTheirMotion) {
    struct Case {
        Vec3 velocity;
        float stretch;
        // Which way the lit shape must be more than twice as long as it is in the other; both
        // false means neither.
        bool wide, tall;
    };
    const Case cases[] = {{Vec3(20, 0, 0), 0.1f, true, false},
                          {Vec3(0, 20, 0), 0.1f, false, true},
                          {Vec3(20, 0, 0), 0, false, false},
                          {Vec3(0, 0, 20), 0.1f, false, false}};  // head on: no streak
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 20.1, 40.1, 20 and 80.1.
        SCOPED_TRACE(c.velocity.x + 2 * c.velocity.y + 4 * c.velocity.z + c.stretch);
        GameObject* o = GameObject::Create("streak");
        auto* ps = o->AddComponent<ParticleSystem>();
        // No particles come by rate, so the Emit(1) below supplies the single one.
        ps->rateOverTime = 0, ps->looping = true, ps->maxParticles = 1;
        // With no start speed of its own and no spawn radius, the particle's velocity is exactly
        // the emitter's, which the check below compares without tolerance.
        ps->startSpeed = {0, 0}, ps->startSize = {0.5f, 0.5f}, ps->endSize = 1;
        ps->startLifetime = {10, 10}, ps->shapeRadius = 0, ps->endColor = Color::White();
        ps->blend = ParticleBlend::Additive, ps->stretch = c.stretch;
        ps->emitterVelocity = c.velocity;
        o->transform().SetPosition(Vec3(0, 0, 12));
        ps->Play();
        ps->Emit(1);
        ASSERT_EQ(ps->particleCount(), 1);
        EXPECT_EQ(ps->particles()[0].velocity, c.velocity);
        // The frame also moves the particle, so its position is read afterwards to find where it
        // was drawn.
        Texture shot = Frame();
        // The lit span through the particle's centre on screen, across and up.
        Vec3 centre = cam->WorldToScreenPoint(ps->particles()[0].position);
        // A pixel near the corner, away from the particle, gives the background brightness that
        // Lit compares against.
        Color back = shot.GetPixel(2, 2);
        auto Lit = [&](int x, int y) {
            Color p = shot.GetPixel(x, y);
            return p.r + p.g + p.b > back.r + back.g + back.b + 0.3f;
        };
        int across = 0, up = 0;
        for (int x = 0; x < W; ++x) across += Lit(x, int(centre.y));
        for (int y = 0; y < H; ++y) up += Lit(int(centre.x), y);
        // An undrawn particle would count 0 both ways and pass the two cases that expect no
        // streak, so both counts must be above zero.
        EXPECT_GT(across, 0);
        EXPECT_GT(up, 0);
        // A round spot of 20 by 20 fails both tests, as 20 is not more than 40; a streak of 50 by
        // 20 counts as wide.
        EXPECT_EQ(across > 2 * up, c.wide) << across << " x " << up;
        EXPECT_EQ(up > 2 * across, c.tall) << across << " x " << up;
        // Removed at once so this particle is not in the next case's picture.
        engine::DestroyImmediate(o);
    }
}

// Runs each test above at level 0 and again at level 2.
INSTANTIATE_TEST_SUITE_P(Levels, WorldPicture, ::testing::Values(0, 2));

}  // namespace
