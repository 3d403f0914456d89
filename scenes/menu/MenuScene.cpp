#include <memory>
// The menu scene (build index 0): the process-wide services, the loading cover and the menu.
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cameras/GarageCameraController.h"
#include "game/customize/CustomizeFlow.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/DailyRewardPopup.h"
#include "game/menu/GarageController.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/MenuToast.h"
#include "game/menu/ShopUIController.h"
#include "game/profile/SerializeEventHandler.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/TrackerController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/ui/CanvasScalerMatch.h"
#include "game/ui/MatchAlpha.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/SpinZ.h"
#include "game/ui/kit/BannerClearance.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "scenes/Scenes.h"
#include "scenes/menu/CustomizeScreens.h"
#include "scenes/menu/GarageScreen.h"
#include "scenes/menu/MenuControls.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/MenuMusic.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWorld.h"
#include "scenes/menu/ShowcaseFraming.h"
#include "scenes/shared/CoverArt.h"
#include "scenes/shared/InterfaceSound.h"
#include "scenes/shared/PauseScreen.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::RectTransform;

namespace kit = game::kit;

// A canvas of its own at the top of the scene.
GameObject* CanvasRoot(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    return o;
}

// The cover is its own canvas above everything. It starts opaque; the title's fill starts at 0
// so the menu can animate it in.
void BuildLoadingCover() {
    GameObject* root = CanvasRoot("LoadingManager");
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* loading = root->AddComponent<game::LoadingManager>();

    RectTransform* panel = kit::Stretch("PanelLoading", root->transform());
    engine::Image* panelImage = kit::Fill(panel, engine::Color::White(), CoverBackdropSprite());
    panelImage->raycastTarget = true;  // the cover takes every tap until it lifts

    RectTransform* bar = kit::Box("TipBar", panel->transform(), {0, 0}, {1, 0});  // child 0
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, 290};
    kit::Fill(bar, engine::Color::White(), SolidSprite(engine::Color(0, 0, 0, 0.3f)));

    RectTransform* spinner =
        kit::At("Spinner", panel->transform(), {1, 0}, {-110, 110}, {96, 96});  // child 1
    kit::Fill(spinner, engine::Color::White(), CoverSpinnerSprite());
    spinner->gameObject().AddComponent<game::SpinZ>();

    // Child 2, clear of the banner.
    RectTransform* tip =
        kit::At("TextRecommend", panel->transform(), {0.5f, 0}, {0, 200}, {1400, 70});
    engine::Text* tipText = kit::Prose(tip, "", 38);

    RectTransform* title =
        kit::At("ImageTitle", panel->transform(), {0.5f, 0.5f}, {0, 90}, {1100, 270});
    engine::Image* titleImage = kit::Fill(title, engine::Color::White(), TitleBannerSprite());
    titleImage->type = engine::Image::Type::Filled;
    titleImage->fillMethod = engine::Image::FillMethod::Horizontal;
    titleImage->fillAmount = 0;
    engine::Text* name = kit::Write(kit::Stretch("TitleText", title->transform()), "VELKARO", 150,
                                    engine::Color::Bytes(255, 244, 230));
    name->gameObject().AddComponent<engine::Outline>()->effectColor =
        engine::Color(0.16f, 0.06f, 0.24f, 0.9f);
    name->gameObject().AddComponent<game::MatchAlpha>()->source = titleImage;

    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<CoverInputGate>()->cover = panelImage;

    loading->panelLoading = &panel->gameObject();
    loading->imageTitle = titleImage;
    loading->textRecommend = tipText;
}

// The outside services. The menu controller loads their cached remote values once per process.
void BuildServices() {
    GameObject::Create("TrackerController")->AddComponent<game::TrackerController>();
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    GameObject::Create("RemoteConfigControl")->AddComponent<game::RemoteConfigControl>();
}

void BuildBehindCover();

// A rendered start shows the loading cover on its first frame and builds the menu behind it on
// the next, so the window has a picture at once. Headless builds everything at once.
class BuildMenuAfterCover : public engine::Component {
  public:
    void Update() override {
        if (++frames_ < 2) return;  // the cover's first frame has been drawn
        engine::World& world = engine::Engine::Current().world();
        world.BeginBatch();
        BuildBehindCover();
        world.EndBatch();
        engine::Destroy(&gameObject());
    }

  private:
    int frames_ = 0;
};

void BuildMenu() {
    // The profile must be loaded before the services below read it.
    GameObject* saver = GameObject::Create("SerializeEventHandler");
    saver->AddComponent<game::SerializeEventHandler>()->dontDestroyOnLoad = true;
    BuildLoadingCover();
    if (engine::Application::isHeadless)
        BuildBehindCover();
    else
        GameObject::Create("MenuBuilder")->AddComponent<BuildMenuAfterCover>();
}

void BuildBehindCover() {
    BuildServices();
    shared::BuildInterfaceSound();

    GameObject* root = CanvasRoot("MenuCanvas");
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<game::CanvasScalerMatch>()->arAanvasScaler = {scaler};
    // Every menu screen keeps clear of the banner ad.
    engine::Transform& canvas = game::kit::BannerClearance::Area(root->transform());

    GameObject* controller = GameObject::Create("MainMenuManager");
    auto* mm = controller->AddComponent<game::MainMenuManager>();
    auto* music = controller->AddComponent<engine::AudioSource>();
    if (engine::AudioSystem::Heard()) mm->bgMusicClip = menu::MenuMusicLoopLater();
    music->loop = true;
    music->group = engine::AudioGroup::Music;
    mm->bgMusic = music;

    menu::BuildMenuWorld(*mm, !engine::Application::isHeadless);
    auto actions = std::make_shared<menu::HomeActions>();
    GameObject* warning = menu::BuildHomeScreen(canvas, *mm, actions);
    menu::BuildLevelScreen(canvas, *mm);

    // ---- The garage: showroom, preview cars, orbit camera and its screen, built by the garage's
    // own builder under the menu canvas; the menu binds its buttons to the menu flow. ----
    GarageOptions garageOptions;
    garageOptions.canvas = &canvas;
    garageOptions.showroom = {0, 0, 0};
    garageOptions.thumbnails = !engine::Application::isHeadless;
    GarageParts garage = BuildGarage(game::CarCatalog::Game(), garageOptions);
    mm->popupGarage = garage.screen;
    mm->cameraController = garage.orbit;
    mm->garageCameraLocalPos = kGarageCameraOffset;
    mm->garageCameraRotation = {kGaragePitch, kGarageYaw};
    game::MainMenuManager* m = mm;
    garage.buttonPlay->onClick.AddListener(*mm, [m] { m->OnClickPlayGame(); });
    garage.buttonReady->onClick.AddListener(*mm, [m] { m->OnClickReady(); });
    garage.buttonBack->onClick.AddListener(*mm, [m] { m->OnClickShowHome(); });
    garage.garage->openOfferCash = [m] {
        if (m->popupOfferCash) m->popupOfferCash->SetActive(true);
    };
    garage.garage->refreshCashUI = [m] {
        m->SetCashUI();
        m->SetDiamondUI();
    };
    auto* clearance =
        garage.screen->AddComponent<BannerClearance>();  // the roster strip stays in sight
    clearance->scaler = scaler;
    clearance->insetBottom = true;
    clearance->margin = 0;
    garage.screen->SetActive(false);
    engine::Ref<GameObject> play(&garage.buttonPlay->gameObject()),
        ready(&garage.buttonReady->gameObject());

    // ---- Customisation screens: entered from the garage's Customise button, shown for a car
    // the player owns; the garage screen steps aside while they are open. ----
    CustomizeScreens customize = BuildCustomizeScreens(canvas);
    engine::Ref<game::CustomizeFlow> flow(customize.flow);
    engine::Ref<GameObject> garageScreen(garage.screen);
    engine::Ref<game::GarageController> garageRef(garage.garage);
    engine::Button* customise = game::kit::MakeButton(
        "ButtonCustomize",
        game::kit::At("Customize", garage.screen->transform(), {1, 0}, {-230, 420}, {380, 90}),
        game::kit::ButtonStyle::Flat(game::kit::kPink), "CUSTOMISE", 40,
        [flow, garageScreen, garageRef] {
            if (!flow || !garageRef || !garageRef->currentCarSelected) return;
            int index = garageRef->currentCarSelected->index;
            if (index < 0 || index >= int(garageRef->listCars.size())) return;
            GameObject* car = garageRef->listCars[size_t(index)].Get();
            if (!car) return;
            if (garageScreen) garageScreen->SetActive(false);
            flow->Open(*car, garageRef->currentCarSelected->id, [garageScreen] {
                if (garageScreen) garageScreen->SetActive(true);
            });
        });
    customise->gameObject().AddComponent<engine::CanvasGroup>();
    // The garage's camera keeps the car clear of the cards and of the Customise button too.
    FrameBesideCards(*garage.framing, customize);
    garage.framing->panels.push_back({customise->gameObject().GetComponent<engine::RectTransform>(),
                                      menu::ShowcaseFraming::Side::Right,
                                      menu::ShowcaseFraming::Side::Bottom});
    customise->gameObject().AddComponent<menu::ShowForOwnedCar>()->garage = garage.garage;

    menu::BuildDailyRewardScreen(canvas, *mm, warning);
    game::ShopUIController& shop = menu::BuildShopScreen(canvas, *mm);
    menu::BuildOfferCashPopup(canvas, *mm);
    menu::BuildMessages(canvas, *mm);

    engine::Ref<game::ShopUIController> shopRef(&shop);
    actions->openShop = [shopRef] {
        if (auto* sound = game::OneShotUIAudioHandler::current) sound->PlayPopupShow();
        if (shopRef) shopRef->Show();
    };
    actions->openDailyReward = [m] {
        if (m->popupDailyReward) m->popupDailyReward->Show();
    };
    actions->openGarage = [m, play, ready] {
        m->OnClickGarage();
        if (ready) ready->SetActive(true);  // from home the garage keeps a car: Ready, not Play
        if (play) play->SetActive(false);
    };
    // ---- Settings: the pause screen with its in-play flag cleared (volumes and graphics). ----
    game::TrackPauseUIController* settings = screens::BuildPauseScreen(canvas, false);
    game::TrackPauseUIController::menuMusicSource = [] {
        return game::MainMenuManager::Instance ? game::MainMenuManager::Instance->bgMusic.Get()
                                               : nullptr;
    };
    engine::Ref<game::TrackPauseUIController> settingsRef(settings);
    mm->tempText->transform().SetAsLastSibling();  // messages stay over every screen
    mm->toast->transform().SetAsLastSibling();
    actions->openSettings = [settingsRef] {
        if (settingsRef) settingsRef->gameObject().SetActive(true);
    };

    auto* controls = controller->AddComponent<menu::MenuControls>();
    controls->menu = mm;
    controls->shop = &shop;
    controls->settings = &settings->gameObject();
    controls->customize = flow;
    controls->garagePrimary = [m, play] {
        if (play && play->activeSelf())
            m->OnClickPlayGame();
        else
            m->OnClickReady();
    };
}

}  // namespace

void RegisterMenuScene(engine::SceneManager& scenes) {
    scenes.Register(kMenuScene, "menu", BuildMenu);
}

}  // namespace scenes
