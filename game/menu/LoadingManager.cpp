#include "game/menu/LoadingManager.h"

#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/profile/UserData.h"

namespace game {

const std::array<std::string, 3> LoadingManager::kTips = {
    "您可以在设置时更改图形质量",
    "打开声音以获得最佳体验",
    "耐心点 保持冷静!",
};

void LoadingManager::Awake() {
    SceneSingleton<LoadingManager>::Awake();
    if (isDuplicateIntance) return;  // the registered cover keeps its state and settings
    engine::QualitySettings::vSyncCount = 0;
    engine::Application::targetFrameRate = engine::Screen::refreshRate;
    engine::Culture::SetInvariant();
    int quality = UserData::current ? UserData::current->graphicQuality : 1;
    engine::QualitySettings::SetQualityLevel(quality != 0 ? 2 : 0);
    SetTextRecommend();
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
    }
    SetTextRecommend();
}

void LoadingManager::TweenCover(const engine::Color& to) {
    for (engine::Graphic* g : CoverGraphics()) {
        if (!g) continue;
        engine::Tweens::Kill(g);
        engine::DOColor(*g, to, kFadeDuration);
    }
}

void LoadingManager::FadeIn() { TweenCover(engine::Color(1, 1, 1, 1)); }

void LoadingManager::FadeOut() { TweenCover(engine::Color(1, 1, 1, 0)); }

}  // namespace game
