#include "scenes/play/PlayScene.h"

#include "engine/controls/PlayerCanvas.h"
#include "engine/controls/PlayerCanvasBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/audio/PlayAudio.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/effects/PlayEffects.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/ControlSettings.h"
#include "game/profile/SerializeEventHandler.h"
#include "game/profile/UserData.h"
#include "game/replay/RunRecorder.h"
#include "game/session/CourseProgress.h"
#include "game/session/GameManager.h"
#include "game/session/LevelTitle.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/UIManager.h"
#include "game/session/UnlockRampModePopup.h"
#include "game/stunts/StuntTracker.h"
#include "game/ui/KeysHint.h"
#include "game/ui/OrientationLayout.h"
#include "game/ui/kit/BannerClearance.h"
#include "scenes/Scenes.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/play/GhostRun.h"
#include "scenes/play/PlayLevels.h"
#include "scenes/play/PlayRun.h"
#include "scenes/play/PlaySceneUi.h"
#include "scenes/play/ReplayViewer.h"
#include "scenes/play/SessionParts.h"
#include "scenes/play/screens/PlayScreens.h"
#include "scenes/shared/InterfaceSound.h"

namespace scenes::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

// Keeps an out-of-zone group under whatever level was loaded: once the level's colliders are in
// the physics world, its volumes move to sit `gap` units below the level's lowest solid
// collider, centred under the level. Until then they wait far below everything.
class OutZoneBelowLevel : public engine::Component {
  public:
    float gap = 15;
    void Awake() override { transform().SetPosition(Vec3(0, -100000, 0)); }
    void Start() override { StartCoroutine(Settle()); }

  private:
    engine::Routine Settle() {
        co_await engine::WaitForFixedUpdate();
        game::GameManager* gm = game::GameManager::Instance.Get();
        if (!gm || !gm->levelInstance) co_return;
        bool any = false;
        Vec3 lo(0), hi(0);
        for (auto* c : gm->levelInstance->GetComponentsInChildren<engine::Collider>()) {
            if (c->isTrigger()) continue;
            engine::Bounds b = c->bounds();
            lo = any ? glm::min(lo, b.min()) : b.min();
            hi = any ? glm::max(hi, b.max()) : b.max();
            any = true;
        }
        if (!any) co_return;
        Vec3 centre = (lo + hi) * 0.5f;
        transform().SetPosition(Vec3(centre.x, lo.y - gap, centre.z));
    }
};

GameObject* OutZone(engine::Transform* group, const std::string& name, const Vec3& at,
                    const Vec3& size) {
    GameObject* o = GameObject::Create(name, group);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->SetTrigger(true);
    AttachOutZone(*o);
    return o;
}

engine::ParticleSystem* WinEffect(const std::string& name, const Color& a, const Color& b,
                                  float size, float speed) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetRotation(math::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->duration = 2;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 120}};
    ps->startColorA = a;
    ps->startColorB = b;
    ps->startSize = {size, size * 2};
    ps->startSpeed = {speed * 0.5f, speed};
    ps->shape = engine::ParticleShape::Sphere;
    ps->endColor = Color(1, 1, 1, 0);
    ps->endSize = 2.5f;
    o->SetActive(false);  // the win moves it to the car and switches it on
    return ps;
}

void Build() {
    BuildPlayScene();
}

}  // namespace

PlayContent& Content() {
    static PlayContent content{FileLevels, CatalogCars};
    return content;
}

PlaySceneObjects BuildPlayScene() {
    engine::RenderSettings::Reset();
    PlaySceneObjects out;

    // The profile must be read before the session manager picks the level. A run that starts
    // here keeps a serializer of its own so the result is saved on quit.
    if (!engine::FindFirstObjectByType<game::SerializeEventHandler>(true)) {
        GameObject* saver = GameObject::Create("SerializeEventHandler");
        saver->AddComponent<game::SerializeEventHandler>()->dontDestroyOnLoad = true;
    }
    if (!game::UserData::IsLoaded()) game::UserData::Load(false);

    auto& vehicles = engine::VehicleSystem::Current();
    vehicles.vehicles = Content().cars();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>()->intensity = 1.15f;
    sun->transform().SetRotation(math::Euler(48, -30, 0));

    // The run recorder before the session manager spawns the car, so that it holds the car
    // from its first step.
    GameObject::Create("RunRecorder")->AddComponent<game::RunRecorder>();

    // Session manager before the camera (see PlayScene.h).
    GameObject* gmObject = GameObject::Create("GameManager");
    auto* gm = gmObject->AddComponent<game::GameManager>();
    GameObject* spawn = GameObject::Create("PosSpawn", &gmObject->transform());
    // Each level moves the spawn point onto its start as it is built (PlayLevels.cpp).
    spawn->transform().SetPosition(Vec3(0, 0.8f, 0));
    spawn->transform().SetRotation(math::Euler(0, 37, 0));  // the spawn keeps its own heading
    gm->posSpawn = &spawn->transform();
    gm->tfTrack = &GameObject::Create("Track")->transform();
    gm->arTracks = Content().levels(game::GameMode::Track);
    gm->arFallTracks = Content().levels(game::GameMode::FallBreak);
    for (int i = 0; i < 4; ++i) gm->arSkyboxMat.push_back(engine::CreateSkyMaterial(i));
    gm->matFallBreak = FallBreakMaterial();

    // Out-of-zone volumes: a wide slab under the course for each mode (ramp courses fall
    // further before they are lost).
    GameObject* outTrack = GameObject::Create("OutZoneTrack");
    OutZone(&outTrack->transform(), "Below", Vec3(0, -4, 0), Vec3(4000, 8, 4000));
    outTrack->AddComponent<OutZoneBelowLevel>()->gap = 15;
    GameObject* outFall = GameObject::Create("OutZoneFallBreak");
    OutZone(&outFall->transform(), "Below", Vec3(0, -4, 0), Vec3(4000, 8, 4000));
    outFall->AddComponent<OutZoneBelowLevel>()->gap = 20;
    gm->goOutZoneTrack = outTrack;
    gm->goOutZoneFallBreak = outFall;
    gm->fxExplosion =
        &WinEffect("FxExplosion", Color::Bytes(255, 210, 60), Color::Bytes(255, 90, 30), 0.5f, 14)
             ->gameObject();
    gm->fxSmoke = &WinEffect("FxSmoke", Color(0.8f, 0.8f, 0.85f, 0.7f),
                             Color(0.5f, 0.5f, 0.55f, 0.6f), 1.2f, 5)
                       ->gameObject();
    gm->onLevelLoadFailed = [](const std::string& reason) {
        engine::Log::Error("The play scene could not start its level (" + reason +
                           "); back to the menu.");
        ShowScreenMessage("This level could not be loaded. Back to the menu.");
        engine::Engine::Current().scenes().LoadSceneAsync(kMenuScene);
    };

    GameObject::Create("PlayAudio")->AddComponent<game::PlayAudio>();
    shared::BuildInterfaceSound();
    GameObject::Create("PlayEffects")->AddComponent<game::effects::PlayEffects>();

    // The chase camera rig: rig -> pivot (collision volume) -> main camera.
    GameObject* rig = GameObject::Create("ChaseCamera");
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    pivot->layer = engine::LayerMask::NameToLayer("Ignore Raycast");
    pivot->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* volume = pivot->AddComponent<engine::SphereCollider>();
    volume->radius = 0.6f;
    volume->SetTrigger(true);
    pivot->AddComponent<game::CameraCollision>()->offset = 0.4f;
    GameObject* eye = GameObject::Create("Main Camera", &pivot->transform());
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->farClipPlane = 2000;
    camera->fieldOfView = 60;
    auto* chase = rig->AddComponent<game::ChaseCameraController>();
    chase->cameraPivotTransform = &pivot->transform();
    chase->onAirClampPitch = {-25, 35};
    // How far behind: the player's setting (8.5 unless changed).
    chase->distance = game::ControlSettings::Current().cameraDistance;
    // The height is the mode's (5 over a track, 10 over a ramp) unless the player chose one.
    if (game::ControlSettings::Current().cameraHeightChosen) {
        chase->playerHeight = game::ControlSettings::Current().cameraHeight;
        chase->height = chase->playerHeight;
    }
    gm->chaseCamera = chase;
    // The pivot volume only looks for scenery.
    const int pivotLayer = pivot->layer;
    for (const char* other : {"Vehicle", "Wheel", "Fragment"})
        engine::Physics::IgnoreLayerCollision(pivotLayer, engine::LayerMask::NameToLayer(other));

    GameObject* uiObject = GameObject::Create("UIManager");
    auto* ui = uiObject->AddComponent<game::UIManager>();
    // The driving controls, and every screen below, keep clear of the banner ad.
    engine::PlayerCanvas* controls = engine::BuildPlayerCanvas();
    game::kit::BannerClearance::Wrap(controls->transform());
    // On an upright window the gauges would sit on the pedals: they go up above them.
    if (controls->gauges)
        controls->gauges->AddComponent<game::PortraitShift>()->portraitOffset = {0, 230};
    engine::Ref<game::GameManager> gmRef(gm);
    engine::Ref<game::UIManager> uiRef(ui);
    screens::PlayScreenHooks hooks;
    hooks.restart = [gmRef] {
        if (gmRef) gmRef->RestartScene();
    };
    hooks.repairCar = [uiRef] {
        if (uiRef) uiRef->OnClickRepairCar();
    };
    screens::PlayScreens playScreens = screens::BuildPlayScreens(nullptr, std::move(hooks));
    ui->popupWin = &playScreens.win->gameObject();
    ui->popupRate = playScreens.rate;
    ui->popupUnlockNewMode = playScreens.unlockRampMode;
    ui->tutRepair = playScreens.tutRepair;
    ui->notiRepair = playScreens.notiRepair;
    GameObject::Create("CourseProgress")->AddComponent<game::CourseProgress>();
    engine::GameObject* playUi = BuildPlayUi(*ui, game::LevelTitle());
    playScreens.BlockPauseKeyWhile(*ui->popupLose);
    // The pause screen covers everything of the level, the intro's title and SKIP included.
    engine::GameObject* pauseCanvas = screens::CreateScreensCanvas(
        "PauseCanvas", playUi->GetComponent<engine::Canvas>()->sortingOrder + 10);
    playScreens.pause->transform().SetParent(
        &game::kit::BannerClearance::Area(pauseCanvas->transform()), false);
    // The first track level names the driving keys once the player has the car.
    const game::UserData& user = *game::UserData::current;
    if (user.currentModeSelected == game::GameMode::Track && user.currentTrackSelected == 0)
        game::KeysHint::Build(playScreens.hud->transform(), [uiRef] {
            // Once the intro is over and the car is the player's.
            engine::CarController* car = engine::VehicleSystem::Current().playerCar();
            return uiRef && uiRef->popupIntro && !uiRef->popupIntro->activeSelf() && car &&
                   car->canControl;
        });
    GameObject::Create("StuntTracker")->AddComponent<game::StuntTracker>()->hud = playScreens.hud;
    GameObject::Create("PlayRun")->AddComponent<PlayRun>();
    // Watching the run again: REPLAY on the end screens, and the viewer while one plays.
    if (ui->popupWin && ui->popupLose)
        AttachReplayButtons(ui->popupWin->transform(), ui->popupLose->transform());
    BuildReplayViewer();
    BuildGhostRun(playScreens.hud->transform());

    out.gameManager = gm;
    out.chaseCamera = chase;
    out.uiManager = ui;
    return out;
}

}  // namespace scenes::play

namespace scenes {

void RegisterPlayScene(engine::SceneManager& scenes) {
    scenes.Register(kPlayScene, "play", play::Build);
}

}  // namespace scenes
