#include "scenes/play/PlaySceneUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameManager.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/UIManager.h"
#include "game/session/UnlockRampModePopup.h"
#include "scenes/play/screens/PlayScreens.h"
#include "scenes/play/screens/ScreenKit.h"

namespace scenes::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using namespace scenes::screens;

constexpr Vec2 kCentre{0.5f, 0.5f};

// The intro overlay: the level's name over the flythrough and a skip button.
GameObject* BuildIntro(engine::Transform& canvas, game::UIManager& ui, const std::string& title) {
    RectTransform* root = Stretch("PopupIntro", canvas);
    RectTransform* banner = At("Banner", root->transform(), {0.5f, 1}, {0, -110}, {720, 120});
    Plate(banner, Color(0.02f, 0.03f, 0.08f, 0.55f));
    engine::Text* name = Label("TextLevel", banner->transform(), title, 56, kGold);
    name->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    engine::Ref<game::UIManager> hub(&ui);
    engine::Button* skip = MakeButton("ButtonSkip", root->transform(), {1, 0}, {-170, 120},
                                      {240, 96}, kSteel, "SKIP", 40, [hub] {
                                          if (hub) hub->OnSkipIntro();
                                      });
    auto* keys = skip->gameObject().AddComponent<KeyShortcut>();
    keys->keys = {engine::KeyCode::Space, engine::KeyCode::Return, engine::KeyCode::Escape};
    keys->pads = {engine::GamepadButton::South, engine::GamepadButton::Start};
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// The lose popup: retry, skip the level for an ad, repair for an ad, or home.
GameObject* BuildLose(engine::Transform& canvas, game::UIManager& ui, const std::string& title) {
    RectTransform* root = Stretch("PopupLose", canvas);
    Backdrop(root->transform(), kDim);
    RectTransform* card = At("Main", root->transform(), kCentre, {0, 0}, {900, 700});
    card->gameObject().AddComponent<engine::CanvasGroup>();
    card->gameObject().AddComponent<PopIn>();
    Plate(card, kCard);
    engine::Text* head = Label("Title", At("TitleBox", card->transform(), {0.5f, 1}, {0, -95},
                                           {800, 110})->transform(),
                               "YOU FELL OFF!", 72, kRed);
    head->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0.2f, 0, 0, 0.8f);
    Label("Subtitle", At("SubtitleBox", card->transform(), {0.5f, 1}, {0, -180}, {800, 60})->transform(),
          title, 38, kMuted);

    engine::Ref<game::UIManager> hub(&ui);
    engine::Button* retry = MakeButton("ButtonRetry", card->transform(), kCentre, {0, 40},
                                       {560, 120}, kGreen, "RETRY", 48, [hub] {
                                           if (hub) hub->OnClickRetry();
                                       });
    auto* keys = retry->gameObject().AddComponent<KeyShortcut>();
    keys->keys = {engine::KeyCode::Return, engine::KeyCode::R};
    keys->pads = {engine::GamepadButton::South};
    engine::Button* skip = MakeButton("ButtonSkipLevel", card->transform(), kCentre, {0, -100},
                                      {560, 110}, kGold, "SKIP LEVEL", 40, [hub] {
                                          if (hub) hub->OnSkipLevel();
                                      });
    AdBadge(skip->transform());
    engine::Button* home = MakeButton("ButtonHome", card->transform(), {0.5f, 0}, {-150, 95},
                                      {270, 100}, kSteel, "HOME", 40, [hub] {
                                          if (hub) hub->OnBackHome();
                                      });
    auto* back = home->gameObject().AddComponent<KeyShortcut>();
    back->keys = {engine::KeyCode::Escape};
    back->pads = {engine::GamepadButton::East};
    engine::Button* repair = MakeButton("ButtonRepair", card->transform(), {0.5f, 0}, {150, 95},
                                        {270, 100}, kBlue, "REPAIR", 40, [hub] {
                                            if (hub) hub->OnClickRepairCar();
                                        });
    AdBadge(repair->transform());
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

}  // namespace

GameObject* BuildPlayUi(game::UIManager& ui, const std::string& levelTitle) {
    GameObject* canvas = CreateScreensCanvas("PlayUI");
    engine::Ref<game::UIManager> hub(&ui);
    PlayScreenHooks hooks;
    hooks.restart = [] {
        if (game::GameManager* gm = game::GameManager::Instance.Get()) gm->RestartScene();
    };
    hooks.repairCar = [hub] {
        if (hub) hub->OnClickRepairCar();
    };
    // The in-play screens first, so the intro overlay and the lose popup cover the HUD.
    PlayScreens screens = BuildPlayScreens(&canvas->transform(), std::move(hooks));
    ui.popupIntro = BuildIntro(canvas->transform(), ui, levelTitle);
    GameObject* lose = BuildLose(canvas->transform(), ui, levelTitle);
    ui.popupLose = lose;
    screens.BlockPauseKeyWhile(*lose);
    screens.BlockPauseKeyWhile(*ui.popupIntro);
    ui.popupWin = &screens.win->gameObject();
    ui.popupRate = screens.rate;
    ui.popupUnlockNewMode = screens.unlockRampMode;
    ui.tutRepair = screens.tutRepair;
    ui.notiRepair = screens.notiRepair;
    return canvas;
}

}  // namespace scenes::play
