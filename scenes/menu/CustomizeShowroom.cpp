/*
 * Builds four showcase scenes that differ only in which customisation screen opens over the same
 * car, room and camera. RegisterCustomizeScenes ties each scene to a number from 0 to 3, and
 * BuildShowroom hands that number on to a ShowcaseOpener. The scene is assembled first: render
 * settings, stage, car, camera, then canvas and screens. The opener's coroutine then waits
 * briefly, opens the flow on the car and after a second wait asks the hub for the numbered screen.
 * The car is assembled from cubes under a chassis, with the wheel mounts beside the chassis rather
 * than under it.
 */
#include "scenes/menu/CustomizeShowroom.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/CustomizeFlow.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/SuspensionSpring.h"
#include "game/customize/WheelCatalog.h"
#include "game/profile/UserData.h"
#include "scenes/Scenes.h"
#include "scenes/menu/CustomizeScreens.h"
#include "scenes/menu/ShowcaseFraming.h"
#include "scenes/menu/ShowroomStage.h"
#include "scenes/shared/InterfaceSound.h"

namespace scenes {

using engine::Color;
using engine::Vec3;

namespace {

engine::MaterialPtr Lit(const Color& c, float gloss) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

engine::GameObject* Part(const char* name, engine::Transform* parent,
                         const engine::MaterialPtr& mat, Vec3 at, Vec3 size, Vec3 euler = Vec3(0)) {
    engine::GameObject* o = engine::CreatePrimitive(engine::PrimitiveType::Cube, parent, mat);
    o->name = name;
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

// The showcase's lens and view: from the front three-quarter, a longer lens on a wide window;
// the framing then places the camera so the car stands clear of the card.
class ShowroomView : public engine::Component {
  public:
    // BuildShowroom repeats these numbers for the camera's first rotation, so change both together
    // or the view jumps on the first LateUpdate.
    Vec3 from{-5.4f, 2.6f, 6.4f};  // the way the camera looks from, off the car
    // Writes only the lens and the rotation; the position is left to the ShowcaseFraming on the
    // same camera. Both are set again every frame, so a resized window gets the right lens at
    // once.
    void LateUpdate() override {
        auto* cam = GetComponent<engine::Camera>();
        if (!cam) return;
        // A 720 x 1280 window has an aspect of 0.56 and gets 56 degrees; 1280 x 720 has 1.78 and
        // gets 38. A square window counts as wide.
        cam->fieldOfView = cam->aspect() < 1 ? 56.0f : 38.0f;
        transform().SetRotation(engine::math::LookRotation(-from));
    }
};

// Opens the flow once the scene runs, then the requested screen.
class ShowcaseOpener : public engine::Component {
  public:
    engine::Ref<engine::GameObject> car;
    engine::Ref<game::CustomizeFlow> flow;
    int screen = 0;  // 0 hub, 1 paint, 2 decal, 3 wheels
    void Start() override { StartCoroutine(Open()); }
    // Because screen keeps its value, a restart through the callback also reopens the requested
    // screen. With screen 2, leaving the hub brings the hub back after 0.2 s and the decal screen
    // 0.5 s later.
    engine::Routine Open() {
        co_await engine::WaitForSeconds(0.2f);
        if (!flow || !car) co_return;
        // The flow keeps the callback for later, so it holds a Ref it can test instead of a bare
        // this.
        engine::Ref<ShowcaseOpener> self(this);
        // Leaving the hub brings it back after a moment, so the showroom never empties.
        flow->Open(*car, "car_showroom", [self] {
            if (self) self->StartCoroutine(self->Open());
        });
        if (screen == 0) co_return;
        co_await engine::WaitForSeconds(0.5f);
        // Half a second has passed since the last test, so the flow is tested again, and its hub
        // before any screen is asked of it.
        if (!flow || !flow->hub) co_return;
        if (screen == 1) flow->hub->OpenCustomizeColor();
        if (screen == 2) flow->hub->OpenCustomizeDecal();
        if (screen == 3) flow->hub->OpenCustomizeRim();
    }
};

// The order matters: the profile is loaded before the car's customisation is applied, the car
// exists before the framing and opener point at it, and the screens exist before FrameBesideCards
// measures against them.
void BuildShowroom(int screen) {
    engine::RenderSettings::Reset();
    engine::RenderSettings::skybox = engine::CreateSkyMaterial(2);
    engine::RenderSettings::ambientLight = Color(0.36f, 0.38f, 0.48f);
    // Loads a profile only when there is none, so arriving from another scene keeps the one
    // already in memory.
    if (!game::UserData::current) game::UserData::Load(false);

    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>()->intensity = 0.95f;
    sun->transform().SetEulerAngles(Vec3(50, -30, 0));

    // The garage's own showroom, so the car is customised in the room it is shown in.
    menu::BuildShowroomStage(Vec3(0));

    auto paint = std::make_shared<engine::Material>("CarBody");
    paint->name = "Showroom Paint";
    paint->SetColor("_MainColor", Color::Bytes(30, 136, 229));
    paint->SetColor("_DecalColor", Color::White());
    engine::GameObject* car = BuildShowroomCar(nullptr, paint);
    car->transform().SetEulerAngles(Vec3(0, 0, 0));
    // The key is the same one ShowcaseOpener passes to the flow. Keep the two strings equal, or
    // the look applied here and the one being edited belong to different cars.
    game::CarCustomizeApplier::LoadAndApply(*car, "car_showroom");

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<ShowroomView>();
    cam->transform().SetRotation(engine::math::LookRotation(-Vec3(-5.4f, 2.6f, 6.4f)));

    shared::BuildInterfaceSound();

    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = engine::Vec2(1280, 720);
    scaler->matchWidthOrHeight = 0.5f;
    CustomizeScreens screens = BuildCustomizeScreens(root->transform());
    auto* framing = cam->AddComponent<menu::ShowcaseFraming>();
    engine::Ref<engine::GameObject> shown(car);
    framing->car = [shown] { return shown.Get(); };
    framing->window = root->GetComponent<engine::RectTransform>();
    // The 0.5 taken off the floor radius and the ceiling keeps the camera's room half a unit
    // inside the stage.
    framing->room = {Vec3(0), menu::kShowroomFloorRadius - 0.5f, 0.3f,
                     menu::kShowroomCeiling - 0.5f};
    FrameBesideCards(*framing, screens);
    // The fields are filled in after AddComponent. That is early enough, since Open reads them
    // only after its first wait.
    auto* opener = root->AddComponent<ShowcaseOpener>();
    opener->car = car;
    opener->flow = screens.flow;
    opener->screen = screen;
}

}  // namespace

// The body parts hang on the chassis and the wheel mounts on the car itself, so the chassis can
// move without dragging the wheels along. Hull, hood and cabin share the one paint material, so a
// change to it recolours all three. The parent may be null, as in BuildShowroom.
engine::GameObject* BuildShowroomCar(engine::Transform* parent, engine::MaterialPtr paint) {
    engine::GameObject* car = engine::GameObject::Create("Showroom Car", parent);
    engine::GameObject* chassis =
        engine::GameObject::Create(game::SuspensionSpring::kChassisName, &car->transform());
    chassis->transform().SetLocalPosition(Vec3(0, 0.42f, 0));
    engine::Transform* c = &chassis->transform();
    auto glass = Lit(Color::Bytes(20, 24, 34), 0.9f);
    auto trim = Lit(Color::Bytes(30, 30, 34), 0.4f);
    auto lamp = Lit(Color::Bytes(255, 246, 214), 0.9f);
    auto tail = Lit(Color::Bytes(220, 30, 30), 0.8f);
    Part("Hull", c, paint, {0, 0.22f, 0}, {1.84f, 0.5f, 4.2f});
    Part("Hood", c, paint, {0, 0.5f, 1.25f}, {1.7f, 0.12f, 1.5f}, {-4, 0, 0});
    Part("Cabin", c, paint, {0, 0.72f, -0.3f}, {1.56f, 0.46f, 1.9f});
    // Slightly wider than the cabin (1.6 against 1.56) but lower and shorter, so it shows as a
    // window band 0.02 proud of each side.
    Part("Glass", c, glass, {0, 0.74f, -0.3f}, {1.6f, 0.3f, 1.7f});
    Part("Windshield", c, glass, {0, 0.7f, 0.68f}, {1.46f, 0.36f, 0.1f}, {-35, 0, 0});
    Part("Spoiler", c, trim, {0, 0.78f, -2.0f}, {1.7f, 0.06f, 0.36f});
    Part("Bumper", c, trim, {0, 0.05f, 2.12f}, {1.86f, 0.2f, 0.16f});
    Part("Rear Bumper", c, trim, {0, 0.05f, -2.12f}, {1.86f, 0.2f, 0.16f});
    // Lamps and sills are mirrored across x. A headlight is centred at z 2.11 and 0.04 deep, so
    // its front at 2.13 stands just clear of the hull's face at 2.1.
    for (float side : {-1.0f, 1.0f}) {
        Part("Headlight", c, lamp, {side * 0.62f, 0.3f, 2.11f}, {0.4f, 0.12f, 0.04f});
        Part("Tail Light", c, tail, {side * 0.66f, 0.32f, -2.11f}, {0.36f, 0.1f, 0.04f});
        Part("Sill", c, trim, {side * 0.93f, -0.02f, 0}, {0.04f, 0.12f, 2.4f});
    }
    auto* visual = car->AddComponent<game::CarVisualKeeper>();
    // The height equals the wheel radius of 0.36, so the tyres rest on y = 0. The order must match
    // the names below: front left, front right, rear left, rear right.
    const Vec3 mounts[4] = {{-0.86f, 0.36f, 1.36f},
                            {0.86f, 0.36f, 1.36f},
                            {-0.86f, 0.36f, -1.36f},
                            {0.86f, 0.36f, -1.36f}};
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* mount = engine::GameObject::Create(names[i], &car->transform());
        mount->transform().SetLocalPosition(mounts[i]);
        auto* wv = mount->AddComponent<game::WheelVisual>();
        wv->radius = 0.36f;
        wv->width = 0.28f;
        game::WheelCatalog::InstallRim(mount->transform(), 0);
        game::WheelCatalog::InstallTire(mount->transform(), 0);
        visual->wheelPositions.emplace_back(mount);
    }
    // Runs last, once the chassis and all four wheel positions are in place.
    game::CarCustomizeApplier::EnsureKeepers(*car);
    return car;
}

// The position in names is also the screen number the opener tests, so the order here must follow
// the one noted at ShowcaseOpener's screen. For i = 2 the scene "customize-decal" ends in
// OpenCustomizeDecal.
void RegisterCustomizeScenes(engine::SceneManager& scenes) {
    const char* names[4] = {"customize", "customize-paint", "customize-decal", "customize-wheels"};
    for (int i = 0; i < 4; ++i)
        scenes.Register(kCustomizeScene + i, names[i], [i] { BuildShowroom(i); });
}

}  // namespace scenes
