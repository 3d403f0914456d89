#include "scenes/menu/ShowcaseHome.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/menu/LoadingManager.h"

namespace scenes {

void ShowcaseHome::Start() {
    if (panelHome) panelHome->SetActive(false);
    if (auto* title = game::LoadingManager::Instance()->imageTitle.Get())
        engine::DOFillAmount(*title, 1.0f, 0.8f).SetEase(engine::Ease::OutCubic);
    StartCoroutine(Settle());
}

engine::Routine ShowcaseHome::Settle() {
    co_await engine::WaitForSeconds(settleSeconds);
    game::LoadingManager::Instance()->FadeOut();
    if (panelHome) panelHome->SetActive(true);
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
