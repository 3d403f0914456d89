// The menu scene (build index 0): the process-wide services, the loading cover and the menu.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/SerializeEventHandler.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/TrackerController.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using engine::GameObject;

GameObject* UiObject(const std::string& name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

// The cover starts opaque; the title's fill starts at 0 so the menu can animate it in.
void BuildLoadingCover() {
    GameObject* root = UiObject("LoadingManager", nullptr);
    auto* loading = root->AddComponent<game::LoadingManager>();

    GameObject* panel = UiObject("PanelLoading", &root->transform());
    panel->GetComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>()->color = engine::Color::White();

    GameObject* backdrop = UiObject("Backdrop", &panel->transform());
    backdrop->GetComponent<engine::RectTransform>()->Stretch();
    backdrop->AddComponent<engine::Image>();

    GameObject* spinner = UiObject("Spinner", &panel->transform());
    spinner->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -220};
    spinner->AddComponent<engine::Image>();

    GameObject* tip = UiObject("TextRecommend", &panel->transform());
    auto* tipRect = tip->GetComponent<engine::RectTransform>();
    tipRect->anchorMin = {0.5f, 0.0f};
    tipRect->anchorMax = {0.5f, 0.0f};
    tipRect->anchoredPosition = {0, 90};
    tipRect->sizeDelta = {1200, 60};
    auto* tipText = tip->AddComponent<engine::Text>();
    tipText->fontSize = 34;

    GameObject* title = UiObject("ImageTitle", &panel->transform());
    title->GetComponent<engine::RectTransform>()->sizeDelta = {900, 260};
    auto* titleImage = title->AddComponent<engine::Image>();
    titleImage->type = engine::Image::Type::Filled;
    titleImage->fillMethod = engine::Image::FillMethod::Horizontal;
    titleImage->fillAmount = 0;

    loading->panelLoading = panel;
    loading->imageTitle = titleImage;
    loading->textRecommend = tipText;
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
}

}  // namespace

void RegisterMenuScene(engine::SceneManager& scenes) { scenes.Register(kMenuScene, "menu", BuildMenu); }

}  // namespace scenes
