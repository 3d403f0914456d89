// The gallery: lit meshes sharing one material, the four skies, particles, Latin and CJK text
// and the interface widgets, all in one screen to look at.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/Kit.h"
#include "scenes/Scenes.h"
#include "scenes/gallery/ScreenDemo.h"
#include "scenes/gallery/WidgetGallery.h"

namespace scenes {
namespace {

using namespace engine;
namespace kit = game::kit;

// Turns its object slowly so the lighting reads.
class Turntable : public Component {
  public:
    float degreesPerSecond = 30;
    void Update() override {
        // Scaling by the frame time keeps the speed equal at any frame rate: 30 degrees a second
        // at 60 frames a second is half a degree a step. World space keeps the axis upright even
        // if the object is tilted.
        transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0),
                           Transform::Space::World);
    }
};

// Keeps the row of meshes in view on narrow windows by widening the vertical field of view.
class FitWidth : public Component {
  public:
    float horizontalDegrees = 62;
    float minimumVertical = 50;
    // Runs every frame, so a resized window is followed, and it replaces the fieldOfView that
    // BuildWorld gives the camera.
    void LateUpdate() override {
        if (auto* cam = GetComponent<Camera>()) {
            // The tangent of half the horizontal angle divided by the aspect is the tangent of
            // half the vertical one. With an aspect of 1, 62 degrees across needs 62 upright; with
            // 2 it needs only about 33.5, and the minimum of 50 applies.
            float half = std::tan(horizontalDegrees * 0.5f * math::Deg2Rad) / cam->aspect();
            cam->fieldOfView = std::max(minimumVertical, 2 * std::atan(half) * math::Rad2Deg);
        }
    }
};

TexturePtr Checker(const Color& a, const Color& b) {
    auto t = std::make_shared<Texture>(64, 64);
    // Integer division splits the texture into four squares of 32 pixels. Pixel (40, 10) gives 1 +
    // 0, which is odd, so it takes colour a; (40, 40) gives 1 + 1, which is even, so it takes b.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) t->SetPixel(x, y, ((x / 32 + y / 32) & 1) ? a : b);
    // The ground repeats this texture six times each way, which clamped edges would not allow.
    t->wrapMode = WrapMode::Repeat;
    t->Apply();
    return t;
}

// A flat colour between two anchor points of the parent.
RectTransform* Tint(const std::string& name, Transform* parent, Vec2 min, Vec2 max,
                    const Color& c) {
    RectTransform* r = kit::Box(name, *parent, min, max);
    kit::Fill(r, c)->raycastTarget = true;
    return r;
}

// One line of shadowed text between two anchor points of the parent.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Vec2 min,
            Vec2 max, Text::Alignment align = Text::Alignment::MiddleCenter,
            const Color& c = Color::White()) {
    // The text fills a box of its own made from the two anchors, so a label laid over a Tint can
    // simply be given the same or slightly tighter anchors.
    Text* t = kit::Write(kit::Box(name, *parent, min, max), text, size, c, align, false);
    t->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0, 0.55f);
    return t;
}

// Both values are fractions of the window and are used by the camera rectangles as well as the
// interface anchors. Changing one here moves the views and their captions together.
constexpr float kSkyStrip = 0.2f;  // top part of the screen showing the four skies
constexpr float kSceneWidth = 0.56f;

void BuildWorld() {
    // These settings are global and outlive a scene, so they are reset before this scene's own sky
    // and ambient light are set.
    RenderSettings::Reset();
    RenderSettings::skybox = CreateSkyMaterial(0);
    RenderSettings::ambientLight = Color(0.34f, 0.38f, 0.46f);

    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.85f;
    sun->transform().SetEulerAngles(Vec3(48, -35, 0));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->rect = Rect(0, 0, kSceneWidth, 1 - kSkyStrip);
    camera->fieldOfView = 50;
    cam->AddComponent<FitWidth>();
    cam->transform().SetPosition(Vec3(0, 3.4f, -8.5f));
    cam->transform().LookAt(Vec3(0, 0.7f, 0));

    auto groundMat = std::make_shared<Material>("Standard");
    groundMat->name = "Ground";
    groundMat->SetTexture("_MainTex",
                          Checker(Color(0.62f, 0.64f, 0.68f), Color(0.50f, 0.53f, 0.58f)));
    // Six repeats of a texture two squares wide make 12 squares along each side of the ground.
    groundMat->SetVector("_MainTex_ST", Vec4(6, 6, 0, 0));
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, nullptr, groundMat);
    ground->transform().SetLocalScale(Vec3(3, 1, 3));

    // One material, five renderers, five colours: the blocks override it per renderer.
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Shared Lit";
    shared->SetColor("_Color", Color::White());
    shared->SetFloat("_Glossiness", 0.6f);
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                   PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                   PrimitiveType::Cube};
    const Color colors[] = {Color::Bytes(239, 83, 80), Color::Bytes(255, 183, 77),
                            Color::Bytes(102, 187, 106), Color::Bytes(66, 165, 245),
                            Color::Bytes(171, 71, 188)};
    for (int i = 0; i < 5; ++i) {
        GameObject* o = CreatePrimitive(types[i], nullptr, shared);
        // The row runs from x = -4 to 4 in steps of 2, and the odd ones stand 0.9 further back so
        // that neighbours overlap less.
        float x = -4.0f + i * 2.0f;
        bool tall = types[i] == PrimitiveType::Cylinder || types[i] == PrimitiveType::Capsule;
        // The height is half of the scaled mesh, so each shape rests on the ground: a unit cube
        // scaled by 1.1 has its centre at 0.55.
        o->transform().SetPosition(Vec3(x, tall ? 0.75f : 0.55f, i % 2 ? 0.9f : 0.0f));
        o->transform().SetLocalScale(tall ? Vec3(0.85f, 0.75f, 0.85f) : Vec3(1.1f));
        o->transform().SetEulerAngles(Vec3(0, 25.0f * i, 0));
        auto* r = o->GetComponent<MeshRenderer>();
        MaterialPropertyBlock block;
        // The block is a local copy: it is filled from the renderer first so that overrides
        // already there survive, and the colour takes effect only once it is set back.
        r->GetPropertyBlock(block);
        block.SetColor("_Color", colors[i]);
        r->SetPropertyBlock(block);
        o->AddComponent<Turntable>()->degreesPerSecond = 20.0f + 8 * i;
    }

    // A painted body with a decal, drawn by the car shader.
    auto carMat = std::make_shared<Material>("CarBody");
    carMat->SetColor("_MainColor", Color::Bytes(30, 136, 229));
    carMat->SetColor("_DecalColor", Color::White());
    auto decal = std::make_shared<Texture>(64, 64, Color::Clear());
    // Paints rows 26 to 37 white across the full width: a stripe 12 pixels high with 26 clear rows
    // on either side.
    for (int y = 26; y < 38; ++y)
        for (int x = 0; x < 64; ++x) decal->SetPixel(x, y, Color::White());
    decal->Apply();
    carMat->SetTexture("_MainTex", decal);
    GameObject* body = CreatePrimitive(PrimitiveType::Capsule, nullptr, carMat);
    body->transform().SetPosition(Vec3(0.8f, 0.55f, 3.2f));
    // The quarter turn about z lays the capsule on its side. Its scale of 1.6 is along its own y
    // axis, so it lengthens the body along the world's x.
    body->transform().SetEulerAngles(Vec3(0, 0, 90));
    body->transform().SetLocalScale(Vec3(1, 1.6f, 1));

    ParticleSystem* confetti = ParticleSystem::CreatePreset(ParticlePreset::Confetti);
    confetti->transform().SetPosition(Vec3(-2.5f, 0.2f, 3.5f));
    ParticleSystem* sparks = ParticleSystem::CreatePreset(ParticlePreset::Sparks);
    sparks->transform().SetPosition(Vec3(2.6f, 1.6f, 1.5f));
    ParticleSystem* smoke = ParticleSystem::CreatePreset(ParticlePreset::Smoke);
    smoke->transform().SetPosition(Vec3(4.2f, 0.3f, 4.5f));

    // The four skies, side by side along the top.
    for (int i = 0; i < kSkyLooks; ++i) {
        GameObject* o = GameObject::Create("Sky Camera " + std::to_string(i));
        auto* c = o->AddComponent<Camera>();
        // Each view is a quarter of the window wide, so four looks fill the strip exactly.
        c->rect = Rect(i * 0.25f, 1 - kSkyStrip, 0.25f, kSkyStrip);
        c->skybox = CreateSkyMaterial(i);
        c->depth = 1;
        c->fieldOfView = 60;
        c->cullingMask = 1u << 5;  // sky only
        o->transform().SetPosition(Vec3(0, 1, 0));
        // Faces the sun's compass direction but with a fixed rise, so the horizon stays near the
        // view however high the sun stands. A sun at (0.6, 0.8, 0) gives (0.6, 0.35, 0), about 30
        // degrees up. The fixed 0.35 also keeps the vector from having zero length.
        Vec3 sunDir = Vec3(c->skybox->GetVector("_SunDirection"));
        o->transform().SetRotation(
            math::LookRotation(glm::normalize(Vec3(sunDir.x, 0.35f, sunDir.z))));
    }
}

void BuildInterface() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Text sizes are in units of this 1280x720 reference, while the boxes are anchored by
    // fractions of the window. The match of 0.5 weighs width and height equally.
    scaler->referenceResolution = Vec2(1280, 720);
    scaler->matchWidthOrHeight = 0.5f;
    Transform* canvas = &root->transform();

    // One name for each look, in the order of the indices given to CreateSkyMaterial; kSkyLooks
    // must not exceed this list.
    static const char* skyNames[] = {"Clear day", "Sunset", "Night", "Overcast"};
    for (int i = 0; i < kSkyLooks; ++i) {
        float x0 = i * 0.25f;
        // The tag sits in the lower left corner of its sky: for i = 2 it spans 0.505 to 0.6 across
        // and 0.81 to 0.855 up. It is made before its label so that the text is drawn over it.
        Tint("SkyTag", canvas, {x0 + 0.005f, 1 - kSkyStrip + 0.01f},
             {x0 + 0.1f, 1 - kSkyStrip + 0.055f}, Color(0, 0, 0, 0.45f));
        Label("SkyName", canvas, skyNames[i], 16, {x0 + 0.005f, 1 - kSkyStrip + 0.01f},
              {x0 + 0.1f, 1 - kSkyStrip + 0.055f});
    }

    Tint("SceneCaption", canvas, {0.01f, 0.015f}, {kSceneWidth - 0.01f, 0.17f},
         Color(0.05f, 0.07f, 0.12f, 0.6f));
    Label("SceneText", canvas, "One material, five property blocks", 22, {0.025f, 0.095f},
          {kSceneWidth - 0.025f, 0.165f}, Text::Alignment::MiddleLeft);
    Label("Cjk", canvas, "轨道 1   钻石不足!", 24, {0.025f, 0.02f}, {kSceneWidth - 0.025f, 0.095f},
          Text::Alignment::MiddleLeft, Color::Bytes(255, 213, 79));

    // A screen that opens and closes on its own, over the top of the scene.
    BuildScreenDemo(*canvas, {0.12f, 1 - kSkyStrip - 0.17f},
                    {kSceneWidth - 0.12f, 1 - kSkyStrip - 0.03f});

    // The widgets of the interface toolkit, on a panel beside the scene.
    RectTransform* side = Tint("Widgets", canvas, {kSceneWidth, 0}, {1, 1 - kSkyStrip},
                               Color(0.09f, 0.11f, 0.17f, 1));
    // Anchors are now fractions of the side panel, not of the window. The title starts at 0.9 and
    // the widget area ends at 0.89, so they do not overlap.
    Label("WidgetsTitle", &side->transform(), "Widgets · 控件", 24, {0.04f, 0.9f}, {0.96f, 0.98f},
          Text::Alignment::MiddleLeft);
    BuildWidgetGallery(
        kit::Box("WidgetArea", side->transform(), {0.03f, 0.03f}, {0.97f, 0.89f})->transform());
}

}  // namespace

void RegisterGalleryScene(engine::SceneManager& scenes) {
    // Registering only hands over the builder; the objects are made when it is run.
    scenes.Register(kGalleryScene, "gallery", [] {
        BuildWorld();
        BuildInterface();
    });
}

}  // namespace scenes
