#include "scenes/menu/ShowcaseHome.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "scenes/Scenes.h"

namespace scenes {

void ShowcaseHome::Start() {
    if (panelHome) panelHome->SetActive(false);
    StartCoroutine(Settle());
}

// The same start-up beats the menu's loading routine has: the title fills in, the cover lifts,
// the banner shows and the first session reports its unlocked level once.
engine::Routine ShowcaseHome::Settle() {
    auto* loading = game::LoadingManager::Instance();
    if (auto* title = loading->imageTitle.Get(); title && title->fillAmount == 0)
        engine::DOFillAmount(*title, 1.0f, 1.7f).SetDelay(0.3f);
    co_await engine::WaitForSeconds(settleSeconds);
    loading->FadeOut();
    if (panelHome) panelHome->SetActive(true);
    game::AdManager::Instance()->SetBannerVisibility(true);
    if (!firstLoadDone) {
        firstLoadDone = true;
        auto& profile = *game::UserData::current;
        if (profile.session == 1 && !profile.tempData.logEvent_FirstSessionLoadingCompleted) {
            profile.tempData.logEvent_FirstSessionLoadingCompleted = true;
            game::AppEventTracker::PushEventProperty_Level(1, game::GameMode::Track);
        }
    }
}

void ShowcaseHome::Open(int buildIndex) {
    game::LoadingManager::Instance()->FadeIn();
    auto load = engine::Engine::Current().scenes().LoadSceneAsync(buildIndex);
    // The showcase scenes have no session manager to lift the cover; do it once they exist.
    load->completed = [] {
        if (game::LoadingManager::IsInstanceExisting()) game::LoadingManager::Instance()->FadeOut();
        game::AdManager::Instance()->SetBannerVisibility(false);  // it would cover the controls
        engine::GameObject* back = engine::GameObject::Create("ShowcaseReturn");
        back->AddComponent<ShowcaseReturn>();
    };
}

void ShowcaseReturn::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        !engine::Input::GetGamepadButtonDown(engine::GamepadButton::Back))
        return;
    SetEnabled(false);
    game::LoadingManager::Instance()->ShowLoading();
    engine::Engine::Current().scenes().LoadSceneAsync(kMenuScene);
}

}  // namespace scenes
