// Rendered frames through SDL's offscreen driver; skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Gives a test a real GL platform, a 160 x 120 frame and a camera at z -5 that clears to black. A
// test builds its scene, calls Frame() to run one engine frame and read the screen back, then
// checks single pixels with At() or GetPixel().
struct PictureTest : ::testing::Test {
    Harness h;
    Platform platform;
    Camera* cam = nullptr;
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        // The final 0 keeps a driver that the environment has already chosen; offscreen is just
        // the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PlatformOptions o;
        o.width = W, o.height = H;
        // The skip returns from SetUp with cam still null. The test body is then not run, but
        // TearDown is, so Shutdown has to cope with a platform whose Init failed.
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        // Render settings and the quality level are static and outlive a test, so both are put
        // back to a known state here. Without this, a skybox or a low level set by one test would
        // change the pixels of the next.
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
        // With no active render texture, ReadPixels takes its pixels from the screen. A test that
        // has set a target of its own therefore can't mislead this read.
        RenderTexture::active = nullptr;
        Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
        return shot;
    }
    // A full-frame interface quad drawn with `material` over a black frame.
    Color UiQuad(const Color& vertexColor, MaterialPtr material) {
        UiDrawList list;
        UiDrawCommand cmd;
        cmd.material = std::move(material);
        cmd.vertices = {{{0, 0}, {0, 0}, vertexColor, {0, 0}},
                        {{0, H}, {0, 1}, vertexColor, {0, 1}},
                        {{W, H}, {1, 1}, vertexColor, {1, 1}},
                        {{W, 0}, {1, 0}, vertexColor, {1, 0}}};
        // Two triangles share the diagonal from corner 0 to corner 2. Both texture coordinate sets
        // run from 0 to 1 over the quad, so the pixel read at the middle of the frame is the one
        // at (0.5, 0.5) in either set.
        cmd.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back(cmd);
        // The list is handed over before the frame runs, because it is that frame which has to
        // show it; the read-back follows inside Frame().
        RenderSystem::Current()->DrawUi(list);
        return Frame().GetPixel(W / 2, H / 2);
    }
    // Reads the pixel that a world point projects to. The point must lie in view, and the camera
    // must not have moved since the shot was taken, as the projection uses its present position.
    // Whatever is nearest at that pixel is what gets read, so callers pass points on the visible
    // surface, such as z -0.5 for the front of a unit cube.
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
        // The block is fetched, changed and set again, so properties already in it are kept. The
        // colour goes to this renderer alone, while the material stays shared.
        r->GetPropertyBlock(block);
        block.SetColor("_Color", colors[i]);
        r->SetPropertyBlock(block);
    }
    Texture shot = Frame();
    Color left = At(shot, Vec3(-1.2f, 0, -0.5f)), right = At(shot, Vec3(1.2f, 0, -0.5f));
    // Bounds are used instead of exact colours to leave room for shading: the cube's own channel
    // must be clearly lit and the other one nearly dark.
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
    // Lays the text out, turns its glyphs into quads, draws them for one frame and returns the
    // number of pixels brighter than half in red. White glyphs on the black background make that a
    // count of the pixels covered by text.
    auto draw = [&](const std::string& text) {
        TextLayout l = font->Layout(text, style);
        UiDrawList list;
        list.width = W, list.height = H;
        UiDrawCommand cmd;
        cmd.texture = font->atlas();
        // Glyph positions are relative to the top of the text block and run downwards from it, so
        // the origin sits near the top of the frame, at y 100 of 120.
        Vec2 origin(8, H - 20);
        for (const GlyphQuad& q : l.quads) {
            // b is the index of this glyph's first vertex. The second glyph starts at 4, for
            // instance, and gets the triangles 4 5 6 and 4 6 7. The quads can share one command
            // because they sample the same atlas.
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
    // The upper bound is 60 percent of the text's full box, preferred width times line height.
    // Solid boxes in place of letters would light far more than strokes do.
    EXPECT_LT(latin, int(font->PreferredWidth("Velkaro", 28) * font->LineHeight(28) * 0.6f));
    // Drawing nothing after two visible texts also shows that the glyphs of an earlier call don't
    // linger in the next frame.
    EXPECT_EQ(draw(""), 0);
}

// Two quads side by side as two sub-meshes, every vertex coloured `vertexColor`.
MeshPtr TwoQuads(const Color& vertexColor) {
    auto m = std::make_shared<Mesh>();
    // The quads span x -2 to -0.2 and 0.2 to 2, both with y from -1 to 1. Their centres are
    // therefore at x -1.1 and 1.1, the points sampled by the test below.
    for (float x0 : {-2.0f, 0.2f}) {
        uint32_t b = uint32_t(m->vertices.size());
        // The corners run clockwise as seen from negative z, where the fixture's camera stands.
        // Changing their order would turn the faces away from it.
        for (Vec2 c : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            m->vertices.push_back(Vec3(x0 + c.x * 1.8f, c.y * 2 - 1, 0));
            m->uv[0].push_back(c);
            m->uv[1].push_back(c);
            m->colors.push_back(vertexColor);
        }
        // Passing the current sub-mesh count as the index appends a new sub-mesh, which gives the
        // quad a material slot of its own. The indices start from b because both quads share one
        // vertex list.
        m->SetTriangles({b, b + 1, b + 2, b, b + 2, b + 3}, m->subMeshCount());
    }
    m->RecalculateNormals();
    m->RecalculateTangents();
    m->RecalculateBounds();
    return m;
}

TEST_F(PictureTest, CourseColoursFollowVertexColoursAndPerSlotBlocks) {
    auto course = std::make_shared<Material>("Course");
    course->SetColor("_ColorA", Color::Red());
    course->SetColor("_ColorB", Color::Blue());
    auto tinted = std::make_shared<Material>("Course");
    tinted->SetColor("_ColorB", Color::White());
    auto piece = [&](const MaterialPtr& material, const Color& vertexColor, float y) {
        GameObject* o = GameObject::Create("piece");
        o->AddComponent<MeshFilter>()->mesh = TwoQuads(vertexColor);
        auto* r = o->AddComponent<MeshRenderer>();
        // Both slots get the same material, so a difference between the two quads can come only
        // from a property block set on one slot.
        r->materials = {material, material};
        o->transform().SetPosition(Vec3(0, y, 0));
        // The scale squeezes the quads to a half height of 0.45. Placed at y 0.6 and -0.6, the
        // pieces cover 0.15 to 1.05 and -1.05 to -0.15 and don't overlap.
        o->transform().SetLocalScale(Vec3(1, 0.45f, 1));
        return r;
    };
    // Without a mask texture the surface shows colour B, tinted by the vertex colours (the
    // segment colours of generated roads).
    MeshRenderer* white = piece(course, Color::White(), 0.6f);
    piece(tinted, Color::Red(), -0.6f);
    MaterialPropertyBlock block;
    white->GetPropertyBlock(block, 1);
    block.SetColor("_ColorB", Color::Green());
    white->SetPropertyBlock(block, 1);  // the right quad only

    Texture shot = Frame();
    // Names the strongest channel instead of comparing exact values, so shading may dim a colour
    // without failing the test.
    auto dominant = [&](const Vec3& p) {
        Color c = At(shot, p);
        return c.r > c.g && c.r > c.b ? 'r' : c.g > c.b ? 'g' : 'b';
    };
    EXPECT_EQ(dominant(Vec3(-1.1f, 0.6f, 0)), 'b');
    EXPECT_EQ(dominant(Vec3(1.1f, 0.6f, 0)), 'g');
    // White as colour B times red vertices gives red on both quads. The lower piece has no block,
    // so the green set on the upper one must not reach it.
    EXPECT_EQ(dominant(Vec3(-1.1f, -0.6f, 0)), 'r');
    EXPECT_EQ(dominant(Vec3(1.1f, -0.6f, 0)), 'r');
}

// The platform hands the interface system's list to the renderer, over the scene.
TEST_F(PictureTest, CanvasesDrawOverTheScene) {
    CreatePrimitive(PrimitiveType::Cube);
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", &root->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0}, {1, 1});  // the right half
    // sizeDelta is added to the span between the anchors, so zero makes the panel exactly the
    // right half, x 80 to 160. The samples below are taken at x 120, inside it, and x 40, outside.
    rect->sizeDelta = Vec2(0);
    panel->AddComponent<Image>()->color = Color::Red();
    Texture shot = Frame();
    EXPECT_EQ(shot.GetPixel(W * 3 / 4, H / 2), Color::Red());
    EXPECT_NE(shot.GetPixel(W / 4, H / 2), Color::Red());
}

// Under a full-screen veil the picture is drawn once and kept while the veil stands, whatever
// moves under it; what is drawn over the veil, and any change to the veil itself, show at once.
TEST_F(PictureTest, WhatAVeilCoversIsKeptUntilTheVeilChanges) {
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor("_Color", Color::Red());
    // Scaled to 8, the cube has its front face at z -4, one unit from the camera, and fills the
    // whole view. Being unlit, it shows its plain colour, which keeps the blending sums below
    // simple.
    CreatePrimitive(PrimitiveType::Cube, nullptr, material)->transform().SetLocalScale(Vec3(8));
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // Adds a full-colour image stretched between two anchors. Later siblings are drawn over
    // earlier ones, so the veil has to be created before the panel that should stand above it.
    auto layer = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
        auto* rect = GameObject::Create(name, &root->transform())->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->sizeDelta = Vec2(0);
        Image* image = rect->gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    };
    Image* veil = layer("veil", {0, 0}, {1, 1}, Color(0, 0, 0, 0.5f));
    veil->coversScreen = true;
    Image* panel = layer("panel", {0.5f, 0}, {1, 1}, Color::Blue());
    auto left = [&](const Texture& t) { return t.GetPixel(W / 4, H / 2); };
    auto right = [&](const Texture& t) { return t.GetPixel(W * 3 / 4, H / 2); };

    Texture first = Frame();
    // Black at alpha 0.5 over pure red leaves 1 x (1 - 0.5) = 0.5, in the middle of the two
    // bounds.
    EXPECT_GT(left(first).r, 0.4f);
    EXPECT_LT(left(first).r, 0.6f);  // the red cube through the veil
    EXPECT_EQ(right(first), Color::Blue());
    material->SetColor("_Color", Color::Green());  // under the veil: the kept picture stands
    panel->color = Color::White();                 // over it: seen at once
    Texture kept = Frame();
    // The cube is green by now, so an unchanged left pixel proves that the kept picture was used
    // and the scene was not drawn again.
    EXPECT_EQ(left(kept), left(first));
    EXPECT_EQ(right(kept), Color::White());
    veil->color = Color(0, 0, 0, 0.4f);  // the veil changed: drawn again
    Texture redrawn = Frame();
    // At alpha 0.4 the veil lets 0.6 of the cube through. Green above 0.5 and almost no red show
    // that the new frame picked up the material change made while the picture was kept.
    EXPECT_GT(left(redrawn).g, 0.5f);
    EXPECT_LT(left(redrawn).r, 0.05f);
    veil->coversScreen = false;  // a plain layer: everything is drawn every frame
    material->SetColor("_Color", Color::Red());
    // The material changed again, but the veil's colour did not. Red at 0.6 can appear only if the
    // scene is really drawn once coversScreen is off.
    EXPECT_GT(left(Frame()).r, 0.5f);
}

// With nothing drawn in 3D the frame still shows each camera's clear colour where that camera
// covers the screen, and black elsewhere, frame after frame.
TEST_F(PictureTest, ClearColoursShowWithNothingDrawn) {
    struct Case {
        const char* name;
        bool cameraOn;
        Rect viewport;
        Color left, right;
    };
    const Color blue(0, 0, 1, 1), black = Color::Black();
    // The order of the rows matters: the half-width viewport follows a frame that was blue all
    // over, so a black right side shows that the old picture was wiped. The row without a camera
    // does the same for the left side.
    const Case cases[] = {
        {"whole screen", true, Rect(0, 0, 1, 1), blue, blue},
        {"left half", true, Rect(0, 0, 0.5f, 1), blue, black},
        {"no camera", false, Rect(0, 0, 1, 1), black, black},
    };
    cam->backgroundColor = blue;
    for (int level : {0, 2}) {
        QualitySettings::SetQualityLevel(level);
        for (const Case& c : cases) {
            cam->SetEnabled(c.cameraOn);
            cam->rect = c.viewport;
            // The second pass repeats the frame with nothing changed, so a clear done just once
            // after a change would be caught.
            for (int i = 0; i < 2; ++i) {
                Texture shot = Frame();
                EXPECT_EQ(shot.GetPixel(W / 4, H / 2), c.left) << c.name << " level " << level;
                EXPECT_EQ(shot.GetPixel(W * 3 / 4, H / 2), c.right) << c.name << " level " << level;
            }
        }
    }
}

TEST_F(PictureTest, MeshesOutsideTheViewAreNotDrawn) {
    // Only the sphere at the origin is in view. The camera looks along +Z from z -5, so z -9 is
    // behind it, x 40 is far off to the side and z 2000 is 2005 units away, too far to be drawn.
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, -9), Vec3(40, 0, 0), Vec3(0, 0, 2000)})
        CreatePrimitive(PrimitiveType::Sphere)->transform().SetPosition(p);
    Frame();
    EXPECT_EQ(RenderSystem::Current()->stats().drawCalls, 1);
}

TEST_F(PictureTest, InterfaceShadersReadTheirProperties) {
    auto grey = std::make_shared<Material>("UI/Greyscale");
    // Builds a light band with a given brightness. Cosine 1 and sine 0 leave the band unrotated,
    // and its centre falls on the pixel that UiQuad reads.
    auto light = [](float brightness) {
        auto m = std::make_shared<Material>("UI/ButtonLight");
        m->SetFloat("_Brightness", brightness);
        m->SetFloat("_CosAngle", 1);
        m->SetFloat("_SinAngle", 0);
        // The band sits at the centre of the element.
        m->SetVector("_LightTilingOffset", Vec4(1, 1, 0, 0));
        return m;
    };
    struct Case {
        const char* name;
        MaterialPtr material;
        Color in;
        Color out;
    };
    // Pure red turns grey at 0.299, red's weight in the usual luma sum. The band adds its
    // brightness to the vertex colour: 0.2 + 0.5 = 0.7, and with brightness 0 the colour stays at
    // 0.2.
    const Case cases[] = {
        {"default draws the vertex colour", nullptr, Color(1, 0, 0), Color(1, 0, 0)},
        {"greyscale drops the hue", grey, Color(1, 0, 0), Color(0.299f, 0.299f, 0.299f)},
        {"light band off", light(0), Color(0.2f, 0.2f, 0.2f), Color(0.2f, 0.2f, 0.2f)},
        {"light band brightens", light(0.5f), Color(0.2f, 0.2f, 0.2f), Color(0.7f, 0.7f, 0.7f)},
    };
    for (const Case& c : cases) {
        Color got = UiQuad(c.in, c.material);
        EXPECT_NEAR(got.r, c.out.r, 0.02f) << c.name;
        EXPECT_NEAR(got.g, c.out.g, 0.02f) << c.name;
        EXPECT_NEAR(got.b, c.out.b, 0.02f) << c.name;
    }
}

// A mask with rounded corners cuts its children to that shape, not to its rectangle.
TEST_F(PictureTest, ARoundedMaskHidesItsChildrenOutsideTheCorners) {
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (float radius : {0.0f, 30.0f}) {
        SCOPED_TRACE(radius);
        GameObject* button = GameObject::Create("button", &root->transform());
        auto* rect = button->AddComponent<RectTransform>();
        rect->sizeDelta = Vec2(100, 80);  // x 30..130, y 20..100 on the 160 x 120 frame
        button->AddComponent<RectMask2D>()->cornerRadius = radius;
        GameObject* shine = GameObject::Create("shine", &button->transform());
        auto* fill = shine->AddComponent<RectTransform>();
        fill->SetAnchors({0, 0}, {1, 1});
        // The 40 extra units are shared by both sides, so the white fill covers x 10 to 150 and y
        // 0 to 120. It would be seen at (25, 60) if the mask didn't cut it at x 30.
        fill->sizeDelta = Vec2(40);  // reaches past the button on every side
        shine->AddComponent<Image>()->color = Color::White();
        Texture shot = Frame();
        EXPECT_EQ(shot.GetPixel(80, 60), Color::White());
        // This pixel is just inside the rectangle's corner. With radius 30 the corner's circle is
        // centred at (60, 50), about 40 away, so the pixel falls outside the rounded shape; with
        // radius 0 it stays white.
        EXPECT_EQ(shot.GetPixel(31, 21), radius > 0 ? Color::Black() : Color::White());
        EXPECT_EQ(shot.GetPixel(25, 60), Color::Black());  // outside the rectangle either way
        // The square button must be gone before the rounded one is drawn, or its white corner
        // would still show at (31, 21).
        DestroyImmediate(button);
    }
}

TEST_F(PictureTest, OnlyTheHighQualityLevelCastsShadows) {
    GameObject* sun = GameObject::Create("sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles(Vec3(50, 0, 0));  // down and towards +Z
    GameObject* floor = CreatePrimitive(PrimitiveType::Plane);
    floor->transform().SetPosition(Vec3(0, -1, 0));
    CreatePrimitive(PrimitiveType::Cube)->transform().SetPosition(Vec3(0, 0.5f, 0));
    // The small offset in z keeps the view from being exactly vertical, where the look direction
    // would be parallel to the up axis and leave the camera's roll undefined.
    cam->transform().SetPosition(Vec3(0, 6, -0.01f));
    cam->transform().LookAt(Vec3(0, -1, 0));
    // The cube's shadow falls on the floor at z 0.5..2.2; (3, -1, 3) is clear of it.
    auto floorShade = [&](int level) {
        // Returns the red value of the open floor and of the floor in the cube's shadow. The
        // cube's top is 2 above the floor, so with the sun at 50 degrees its far edge is thrown 2
        // / tan 50, about 1.7, further along z: 0.5 + 1.7 = 2.2. The sample at z 1.5 is inside
        // that, yet not hidden from above by the cube itself.
        QualitySettings::SetQualityLevel(level);
        Texture shot = Frame();
        return std::pair(At(shot, Vec3(3, -1, 3)).r, At(shot, Vec3(0, -1, 1.5f)).r);
    };
    auto [litLow, underLow] = floorShade(0);
    auto [litHigh, underHigh] = floorShade(2);
    // The open floor must look alike at both levels; otherwise a general change in brightness
    // could pass for a shadow.
    EXPECT_NEAR(litLow, litHigh, 0.03f);
    EXPECT_GT(litHigh - underHigh, 0.2f);           // shadowed at level 2
    EXPECT_LT(std::abs(litLow - underLow), 0.05f);  // no shadows at level 0
}

TEST_F(PictureTest, TheFourSkiesLookDifferent) {
    cam->clearFlags = CameraClearFlags::Skybox;
    // A negative pitch turns the camera upwards, so the sample in the upper left of the frame is
    // sky.
    cam->transform().SetEulerAngles(Vec3(-20, 0, 0));
    std::vector<Color> seen;
    for (int look = 0; look < kSkyLooks; ++look) {
        RenderSettings::skybox = CreateSkyMaterial(look);
        seen.push_back(Frame().GetPixel(W / 4, H * 3 / 4));
    }
    // Compares each pair of looks once, since b starts after a. The channel differences are
    // summed, so two skies may differ a little in several channels or a lot in one.
    for (size_t a = 0; a < seen.size(); ++a)
        for (size_t b = a + 1; b < seen.size(); ++b) {
            Color d = seen[a] - seen[b];
            EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 0.1f) << a << " vs " << b;
        }
}

TEST_F(PictureTest, CameraRendersIntoARenderTextureThatReadsBack) {
    RenderTexture rt(32, 16);
    GameObject* o = GameObject::Create("capture");
    auto* capture = o->AddComponent<Camera>();
    capture->targetTexture = &rt;
    capture->clearFlags = CameraClearFlags::SolidColor;
    capture->backgroundColor = Color(0, 0, 1, 1);
    // An inactive object is left out of the normal frame, so the blue can come only from the
    // explicit Render() call below.
    o->SetActive(false);  // renders only on request
    capture->Render();
    Texture out(32, 16);
    RenderTexture::active = &rt;
    Graphics::ReadPixels(out, Rect(0, 0, 32, 16), 0, 0);
    // The active target is a static pointer and rt lives on the stack. Leaving it set would make
    // later reads use the wrong source and, after the test, point to a dead object.
    RenderTexture::active = nullptr;
    EXPECT_EQ(out.GetPixel(5, 5), Color::Blue());
    // (31, 15) is the last pixel of the 32 x 16 target, so the clear has to reach its far corner.
    EXPECT_EQ(out.GetPixel(31, 15), Color::Blue());

    // Copied through a tinting material into a second target, then saved as PNG.
    RenderTexture final(32, 16);
    Material tint("UI/Default");
    tint.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    Graphics::Blit(rt, &final, &tint);
    RenderTexture::active = &final;
    Graphics::ReadPixels(out, Rect(0, 0, 32, 16), 0, 0);
    RenderTexture::active = nullptr;
    Color c = out.GetPixel(10, 10);
    // The tint multiplies the source: blue 1 x 0.5 = 0.5, and red 0 x 0.5 stays exactly 0.
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_EQ(c.r, 0);
    EXPECT_FALSE(out.EncodeToPng().empty());
}

// Sampling a render texture for the first time makes its framebuffer; the mesh must still
// land on the screen, not in that texture.
TEST_F(PictureTest, AMeshSamplingAFreshRenderTextureStillDrawsOnScreen) {
    cam->backgroundColor = Color::Blue();
    RenderTexture rt(8, 8);
    auto material = std::make_shared<Material>("Standard");
    // The empty deleter lets a stack object travel in a shared_ptr without being freed by it. rt
    // therefore has to outlive the frame drawn below.
    material->SetTexture("_MainTex", std::shared_ptr<Texture>(&rt, [](Texture*) {}));
    CreatePrimitive(PrimitiveType::Cube, nullptr, material);
    Texture shot = Frame();
    // If the cube were drawn into the texture's framebuffer, its place on the screen would still
    // show the blue background.
    EXPECT_NE(At(shot, Vec3(0, 0, -0.5f)), Color::Blue());
    EXPECT_EQ(At(shot, Vec3(0, 2, 0)), Color::Blue());
}

}  // namespace

namespace {

// Without a GL context the platform refuses to start and says how to run anyway.
TEST(PlatformTest, NoContextNamesHeadless) {
    const char* old = getenv("SDL_VIDEODRIVER");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver that has no GL
    Harness h;
    LogCapture log;
    Platform p;
    EXPECT_FALSE(p.Init(PlatformOptions{}));
    bool named = false;
    for (const auto& line : log.Lines()) named |= line.text.find("--headless") != std::string::npos;
    EXPECT_TRUE(named);
    // The environment belongs to the whole process, so later tests would inherit the dummy driver.
    // A variable that was not set before is removed, since an empty value is not the same as none.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// Without a display the platform still installs a renderer, one that reports itself as null, so
// code that asks for the current one needs no special case. Events and frames run as usual, but
// there is no picture to save and the screenshot call returns false.
TEST(PlatformTest, HeadlessNeedsNoDisplay) {
    Harness h;
    Platform p;
    PlatformOptions o;
    o.headless = true;
    ASSERT_TRUE(p.Init(o));
    ASSERT_NE(RenderSystem::Current(), nullptr);
    EXPECT_TRUE(RenderSystem::Current()->isNull());
    EXPECT_TRUE(p.PumpEvents(h.engine()));
    h.Frame();
    EXPECT_FALSE(p.SaveScreenshot(testing::TempDir() + "never.png"));
}

}  // namespace
