// The menu scene (build index 0): the process-wide services, the loading cover and the menu.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/SerializeEventHandler.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/TrackerController.h"
#include "scenes/Scenes.h"
#include "scenes/menu/CoverArt.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/ShowcaseHome.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::RectTransform;

GameObject* UiObject(const std::string& name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

RectTransform* Rect(GameObject* o) { return o->GetComponent<RectTransform>(); }

engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                      int size) {
    GameObject* o = UiObject(name, parent);
    Rect(o)->Stretch();
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    return t;
}

// The cover is its own canvas above everything. It starts opaque; the title's fill starts at 0
// so the menu can animate it in.
void BuildLoadingCover() {
    GameObject* root = UiObject("LoadingManager", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* loading = root->AddComponent<game::LoadingManager>();

    GameObject* panel = UiObject("PanelLoading", &root->transform());
    Rect(panel)->Stretch();
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->color = engine::Color::White();
    panelImage->sprite = CoverBackdropSprite();

    GameObject* bar = UiObject("TipBar", &panel->transform());  // child 0
    Rect(bar)->anchorMin = {0, 0};
    Rect(bar)->anchorMax = {1, 0};
    Rect(bar)->pivot = {0.5f, 0};
    Rect(bar)->sizeDelta = {0, 290};
    bar->AddComponent<engine::Image>()->sprite = SolidSprite(engine::Color(0, 0, 0, 0.3f));

    GameObject* spinner = UiObject("Spinner", &panel->transform());  // child 1
    Rect(spinner)->anchorMin = Rect(spinner)->anchorMax = {1, 0};
    Rect(spinner)->anchoredPosition = {-110, 110};
    Rect(spinner)->sizeDelta = {96, 96};
    spinner->AddComponent<engine::Image>()->sprite = CoverSpinnerSprite();
    spinner->AddComponent<SpinZ>();

    GameObject* tip = UiObject("TextRecommend", &panel->transform());  // child 2
    auto* tipRect = Rect(tip);
    tipRect->anchorMin = {0.5f, 0.0f};
    tipRect->anchorMax = {0.5f, 0.0f};
    tipRect->anchoredPosition = {0, 200};  // clear of the banner
    tipRect->sizeDelta = {1400, 70};
    auto* tipText = tip->AddComponent<engine::Text>();
    tipText->fontSize = 38;

    GameObject* title = UiObject("ImageTitle", &panel->transform());
    Rect(title)->anchoredPosition = {0, 90};
    Rect(title)->sizeDelta = {1100, 270};
    auto* titleImage = title->AddComponent<engine::Image>();
    titleImage->sprite = TitleBannerSprite();
    titleImage->type = engine::Image::Type::Filled;
    titleImage->fillMethod = engine::Image::FillMethod::Horizontal;
    titleImage->fillAmount = 0;
    engine::Text* name = Caption(&title->transform(), "TitleText", "VELKARO", 150);
    name->color = engine::Color::Bytes(255, 244, 230);
    name->gameObject().AddComponent<engine::Outline>()->effectColor = engine::Color(0.16f, 0.06f, 0.24f, 0.9f);
    name->gameObject().AddComponent<MatchAlpha>()->source = titleImage;

    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<CoverInputGate>()->cover = panelImage;

    loading->panelLoading = panel;
    loading->imageTitle = titleImage;
    loading->textRecommend = tipText;
}

GameObject* HomeButton(engine::Transform* parent, const std::string& label, float y,
                       ShowcaseHome* home, int scene) {
    GameObject* o = UiObject("Button" + label, parent);
    Rect(o)->anchoredPosition = {0, y};
    Rect(o)->sizeDelta = {560, 120};
    auto* plate = o->AddComponent<engine::Image>();
    plate->sprite = TitleBannerSprite();
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener(*home, [home, scene] { home->Open(scene); });
    engine::Text* text = Caption(&o->transform(), "Label", label, 54);
    text->color = engine::Color::Bytes(40, 16, 60);
    return o;
}

// Until the main menu exists the home screen leads to the playable showcase scenes.
void BuildShowcaseHome() {
    GameObject* root = UiObject("ShowcaseCanvas", nullptr);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* home = root->AddComponent<ShowcaseHome>();

    GameObject* panel = UiObject("PanelHome", &root->transform());
    Rect(panel)->Stretch();
    panel->AddComponent<engine::Image>()->sprite = CoverBackdropSprite();
    engine::Text* heading = Caption(&panel->transform(), "Heading", "VELKARO", 120);
    Rect(&heading->gameObject())->anchorMin = {0, 0.72f};
    heading->color = engine::Color::Bytes(255, 196, 0);
    HomeButton(&panel->transform(), "Drive", 60, home, kSandboxScene);
    HomeButton(&panel->transform(), "Courses", -90, home, kCoursesScene);
    HomeButton(&panel->transform(), "Gallery", -240, home, kGalleryScene);
    home->panelHome = panel;
}

// The outside services. Until the main menu takes it over, the cached remote values are loaded
// here, once per process, so they are in force before the ad manager's first frame.
void BuildServices() {
    static bool cachedRemoteValuesLoaded = false;
    if (!cachedRemoteValuesLoaded) {
        cachedRemoteValuesLoaded = true;
        game::RemoteConfigControl::LoadCachedData();
    }
    GameObject::Create("TrackerController")->AddComponent<game::TrackerController>();
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    GameObject::Create("RemoteConfigControl")->AddComponent<game::RemoteConfigControl>();
}

void BuildMenu() {
    // The profile must be loaded before the services below read it.
    GameObject* saver = GameObject::Create("SerializeEventHandler");
    saver->AddComponent<game::SerializeEventHandler>()->dontDestroyOnLoad = true;
    BuildLoadingCover();
    BuildServices();
    BuildShowcaseHome();
}

}  // namespace

void RegisterMenuScene(engine::SceneManager& scenes) { scenes.Register(kMenuScene, "menu", BuildMenu); }

}  // namespace scenes
