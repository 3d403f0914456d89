#include "game/menu/LoadingManager.h"

#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/profile/UserData.h"

namespace game {

const std::array<std::string, 3> LoadingManager::kTips = {
    "You can change the graphics quality in the settings",
    "Turn the sound on for the best experience",
    "Be patient, keep calm!",
};

void LoadingManager::Awake() {
    SceneSingleton<LoadingManager>::Awake();
    if (isDuplicateIntance) return;  // the registered cover keeps its state and settings
    engine::QualitySettings::vSyncCount = 0;
    engine::Application::targetFrameRate = engine::Screen::refreshRate;
    engine::Culture::SetInvariant();
    ApplyGraphicQuality();
    SetTextRecommend();
}

void LoadingManager::ApplyGraphicQuality() {
    if (!UserData::current) UserData::Load(false);
    UserData& profile = *UserData::current;
    if (profile.graphicQualityChosen.value_or(false)) {
        engine::QualitySettings::SetQualityLevel(profile.graphicQuality != 0 ? 2 : 0);
        return;
    }
    // Nobody picked a level yet: run the one that holds the frame rate on this machine, and
    // let the profile say so, so the pause toggle and the effects follow what is drawn.
    int level = engine::QualitySettings::RecommendedLevel();
    engine::QualitySettings::SetQualityLevel(level);
    profile.graphicQuality = level != 0 ? 1 : 0;
}

void LoadingManager::SetTextRecommend() {
    if (textRecommend) textRecommend->text = kTips[engine::Random::Range(0, 3)];
}

std::array<engine::Graphic*, 5> LoadingManager::CoverGraphics() const {
    std::array<engine::Graphic*, 5> out{};
    if (engine::GameObject* panel = panelLoading.Get()) {
        out[0] = panel->GetComponent<engine::Graphic>();
        for (int i = 0; i < 3; ++i)
            if (engine::Transform* child = panel->transform().GetChild(i))
                out[1 + i] = child->gameObject().GetComponent<engine::Graphic>();
    }
    out[4] = imageTitle.Get();
    return out;
}

void LoadingManager::ShowLoading() {
    for (engine::Graphic* g : CoverGraphics()) {
        if (!g) continue;
        engine::Tweens::Kill(g);
        g->color = engine::Color::White();
        g->raycastTarget = true;
    }
    SetTextRecommend();
}

void LoadingManager::TweenCover(const engine::Color& to) {
    // A cover on its way out no longer catches input: the screen it uncovers takes a tap at
    // once, not only after the fade.
    bool covering = to.a > 0;
    for (engine::Graphic* g : CoverGraphics()) {
        if (!g) continue;
        g->raycastTarget = covering;
        engine::Tweens::Kill(g);
        engine::DOColor(*g, to, kFadeDuration);
    }
}

void LoadingManager::FadeIn() {
    TweenCover(engine::Color(1, 1, 1, 1));
}

void LoadingManager::FadeOut() {
    TweenCover(engine::Color(1, 1, 1, 0));
}

}  // namespace game
