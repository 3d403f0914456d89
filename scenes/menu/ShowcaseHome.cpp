#include "scenes/menu/ShowcaseHome.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"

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
    if (!firstLoadDone) {
        firstLoadDone = true;
        game::AdManager::Instance()->SetBannerVisibility(true);
        auto& profile = *game::UserData::current;
        if (profile.session == 1 && !profile.tempData.logEvent_FirstSessionLoadingCompleted) {
            profile.tempData.logEvent_FirstSessionLoadingCompleted = true;
            game::AppEventTracker::PushEventProperty_Level(1, game::GameMode::Track);
        }
    }
}

void ShowcaseHome::Open(int buildIndex) {
    game::LoadingManager::Instance()->FadeIn();
    engine::Engine::Current().scenes().LoadSceneAsync(buildIndex);
}

void MatchAlpha::LateUpdate() {
    if (!source) return;
    if (auto* g = GetComponent<engine::Graphic>()) g->color.a = source->color.a;
}

void SpinZ::Update() {
    transform().Rotate(engine::Vec3(0, 0, 1), degreesPerSecond * engine::Time::deltaTime());
}

}  // namespace scenes
