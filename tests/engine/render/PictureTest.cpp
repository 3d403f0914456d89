// Rendered frames through SDL's offscreen driver; skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Platform.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

struct PictureTest : ::testing::Test {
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
        QualitySettings::SetQualityLevel(2);
        GameObject* c = GameObject::Create("cam");
        cam = c->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        c->transform().SetPosition(Vec3(0, 0, -5));
    }
    void TearDown() override { platform.Shutdown(); }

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

TEST_F(PictureTest, RenderersSharingAMaterialShowTheirOwnBlockColours) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetColor("_Color", Color::White());
    const Color colors[] = {Color::Red(), Color::Green()};
    for (int i = 0; i < 2; ++i) {
        GameObject* o = CreatePrimitive(PrimitiveType::Cube, nullptr, shared);
        o->transform().SetPosition(Vec3(i == 0 ? -1.2f : 1.2f, 0, 0));
        auto* r = o->GetComponent<MeshRenderer>();
        MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetColor("_Color", colors[i]);
        r->SetPropertyBlock(block);
    }
    Texture shot = Frame();
    Color left = At(shot, Vec3(-1.2f, 0, -0.5f)), right = At(shot, Vec3(1.2f, 0, -0.5f));
    EXPECT_GT(left.r, 0.2f);
    EXPECT_LT(left.g, 0.05f);
    EXPECT_GT(right.g, 0.2f);
    EXPECT_LT(right.r, 0.05f);
    EXPECT_EQ(At(shot, Vec3(0, 2, 0)), Color::Black());     // background between them
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());  // the material itself is untouched
    EXPECT_GE(RenderSystem::Current()->stats().drawCalls, 2);
}

TEST_F(PictureTest, TextDrawsGlyphs) {
    auto font = Font::Default();
    TextStyle style;
    style.size = 28;
    auto draw = [&](const std::string& text) {
        TextLayout l = font->Layout(text, style);
        UiDrawList list;
        list.width = W, list.height = H;
        UiDrawCommand cmd;
        cmd.texture = font->atlas();
        Vec2 origin(8, H - 20);
        for (const GlyphQuad& q : l.quads) {
            uint32_t b = uint32_t(cmd.vertices.size());
            Vec2 a = origin + q.min, c = origin + q.max;
            cmd.vertices.push_back({a, q.uvMin, Color::White()});
            cmd.vertices.push_back({{a.x, c.y}, {q.uvMin.x, q.uvMax.y}, Color::White()});
            cmd.vertices.push_back({c, q.uvMax, Color::White()});
            cmd.vertices.push_back({{c.x, a.y}, {q.uvMax.x, q.uvMin.y}, Color::White()});
            cmd.indices.insert(cmd.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        list.commands.push_back(cmd);
        RenderSystem::Current()->DrawUi(list);
        Texture shot = Frame();
        int lit = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) lit += shot.GetPixel(x, y).r > 0.5f;
        return lit;
    };
    int latin = draw("Velkaro");
    int cjk = draw("钻石不足");
    // Glyphs, not boxes or nothing: some pixels lit, far from a filled rectangle.
    EXPECT_GT(latin, 60);
    EXPECT_GT(cjk, 60);
    EXPECT_LT(latin, int(font->PreferredWidth("Velkaro", 28) * font->LineHeight(28) * 0.6f));
    EXPECT_EQ(draw(""), 0);
}

TEST_F(PictureTest, CameraRendersIntoARenderTextureThatReadsBack) {
    RenderTexture rt(32, 16);
    GameObject* o = GameObject::Create("capture");
    auto* capture = o->AddComponent<Camera>();
    capture->targetTexture = &rt;
    capture->clearFlags = CameraClearFlags::SolidColor;
    capture->backgroundColor = Color(0, 0, 1, 1);
    o->SetActive(false);  // renders only on request
    capture->Render();
    Texture out(32, 16);
    RenderTexture::active = &rt;
    Graphics::ReadPixels(out, Rect(0, 0, 32, 16), 0, 0);
    RenderTexture::active = nullptr;
    EXPECT_EQ(out.GetPixel(5, 5), Color::Blue());
    EXPECT_EQ(out.GetPixel(31, 15), Color::Blue());
}

}  // namespace
