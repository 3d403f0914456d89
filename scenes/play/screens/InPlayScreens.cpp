#include "scenes/play/screens/InPlayScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/CoverArt.h"
#include "scenes/play/screens/ControlsScreen.h"
#include "scenes/play/screens/ScreenKit.h"

namespace scenes::screens {

using namespace game::kit;

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
const std::vector<engine::KeyCode> kPauseKeys{engine::KeyCode::Escape, engine::KeyCode::P};

void MakeRound(engine::Button* b) {
    for (engine::Image* img : b->gameObject().GetComponentsInChildren<engine::Image>()) {
        if (img->gameObject().name == "AdBadge" || img->gameObject().name == "Badge") continue;
        img->sprite = engine::ProceduralSprites::Circle();
        img->type = engine::Image::Type::Simple;
    }
}

void PauseKeys(engine::Button* b) {
    auto* keys = b->gameObject().AddComponent<game::KeyShortcut>();
    keys->keys = kPauseKeys;
    keys->pads = {engine::GamepadButton::Start};
}

}  // namespace

game::TrackPlayUIController* BuildHud(engine::Transform& canvas) {
    RectTransform* root = Stretch("HUD", canvas);
    auto* hud = root->gameObject().AddComponent<game::TrackPlayUIController>();
    hud->canvasGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Ref<game::TrackPlayUIController> self(hud);

    engine::Button* pause = MakeButton("ButtonPause", root->transform(), {0, 1}, {90, -80},
                                       {112, 112}, ButtonStyle::Raised(kCard), "II", 44, [self] {
                                           if (self) self->Pause();
                                       });
    MakeRound(pause);
    PauseKeys(pause);
    pause->gameObject().AddComponent<game::PressOnAppPause>();
    engine::Button* replay = MakeButton("ButtonReplay", root->transform(), {0, 1}, {222, -80},
                                        {112, 112}, ButtonStyle::Raised(kCard), "↻", 56, [self] {
                                            if (self) self->Replay();
                                        });
    MakeRound(replay);

    // The reset button and its badge of resets left; both hidden until a count is given.
    engine::Button* back = MakeButton("ButtonBack", root->transform(), {0, 1}, {354, -80},
                                      {112, 112}, ButtonStyle::Raised(kCard), "⟲", 52, {});
    MakeRound(back);
    RectTransform* badge = At("Badge", back->transform(), {1, 1}, {-6, -6}, {64, 44});
    Fill(badge, kRed, engine::ProceduralSprites::RoundedRect());
    hud->textResetCount = Write(Stretch("Count", badge->transform()), "", 28);
    hud->backButton = &back->gameObject();
    hud->SetResetRemainingCount(0);

    RectTransform* notice = At("CheckPoint", root->transform(), {0.5f, 1}, {0, -150}, {560, 104});
    hud->checkPointCanvasGroup = notice->gameObject().AddComponent<engine::CanvasGroup>();
    Fill(At("Glow", notice->transform(), kCentre, {0, 0}, {900, 240}), Color(0.3f, 1, 0.6f, 0.25f),
         GlowSprite());
    Card(notice, Color(0.05f, 0.3f, 0.18f, 0.92f), kGreen);
    engine::Text* cp = Label("Text", notice->transform(), "CHECKPOINT!", 54, Color::White());
    cp->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0, 0.2f, 0.08f, 0.8f);
    notice->gameObject().SetActive(false);
    return hud;
}

namespace {

struct VolumeRow {
    game::SimpleSlider* slider;
    engine::Text* percent;
    engine::Image* bar;
};

VolumeRow Volume(engine::Transform& card, const std::string& name, const std::string& caption,
                 float y) {
    RectTransform* row = At(name, card, kCentre, {0, y}, {800, 100});
    Write(At("Caption", row->transform(), {0, 0.5f}, {110, 0}, {220, 80}), caption, 38, kMuted,
          engine::Text::Alignment::MiddleLeft);
    SliderParts track = SliderTrack(row->transform(), {20, 0}, 360);
    engine::Text* percent = Write(At("Percent", row->transform(), {1, 0.5f}, {-70, 0}, {150, 80}),
                                  "100%", 40, Color::White());
    return {track.slider, percent, track.bar};
}

}  // namespace

game::TrackPauseUIController* BuildPauseScreen(engine::Transform& canvas, bool isIngame) {
    RectTransform* root = Stretch(isIngame ? "PopupPause" : "PopupSettings", canvas);
    root->gameObject().SetActive(false);
    auto* pause = root->gameObject().AddComponent<game::TrackPauseUIController>();
    pause->isIngame = isIngame;
    Backdrop(root->transform(), kDim);

    RectTransform* card = At("Main", root->transform(), kCentre, {0, 0}, {900, 900});
    card->gameObject().AddComponent<engine::CanvasGroup>();
    card->gameObject().AddComponent<PopIn>()->realTime = true;  // the game is frozen meanwhile
    Card(card, kCard);
    RectTransform* ribbon = At("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {640, 140});
    Fill(ribbon, Color::White(), TitleBannerSprite());
    engine::Text* title = Label("Title", ribbon->transform(), isIngame ? "PAUSED" : "SETTINGS", 70,
                                Color::Bytes(255, 248, 236));
    title->gameObject().AddComponent<engine::Outline>()->effectColor =
        Color(0.25f, 0.06f, 0.02f, 0.85f);

    VolumeRow music = Volume(card->transform(), "Music", "MUSIC", 230);
    VolumeRow sound = Volume(card->transform(), "Sound", "SOUND", 110);
    pause->musicSlider = music.slider;
    pause->textMusicVolume = music.percent;
    pause->filledImageMusicVolume = music.bar;
    pause->soundSlider = sound.slider;
    pause->textSoundVolume = sound.percent;
    pause->filledImageSoundVolume = sound.bar;

    RectTransform* graphics = At("Graphics", card->transform(), kCentre, {0, -20}, {800, 110});
    Write(At("Caption", graphics->transform(), {0, 0.5f}, {110, 0}, {220, 80}), "GRAPHICS", 38,
          kMuted, engine::Text::Alignment::MiddleLeft);
    engine::Ref<game::TrackPauseUIController> self(pause);
    engine::Button* toggle = MakeButton("ButtonGraphic", graphics->transform(), kCentre, {90, 0},
                                        {300, 96}, ButtonStyle::Raised(kSteel), "", 40, [self] {
                                            if (self) self->OnClickGraphicQuality();
                                        });
    auto option = [&](const char* name, const Color& c, const char* text) {
        RectTransform* r = Stretch(name, toggle->transform());
        engine::Image* img = Fill(r, c, engine::ProceduralSprites::RoundedRect());
        Label("Text", r->transform(), text, 40, Color::White());
        return img;
    };
    pause->imgGraphicHigh = option("GraphicHigh", kGreen, "HIGH");
    pause->imgGraphicLow = option("GraphicLow", kOrange, "LOW");
    pause->imgGraphicLow->gameObject().SetActive(false);

    // Keys, controller buttons, camera and touch scheme, on a screen of their own.
    engine::Ref<engine::GameObject> controls(BuildControlsScreen(canvas));
    RectTransform* controlsRow = At("Controls", card->transform(), kCentre, {0, -140}, {800, 110});
    Write(At("Caption", controlsRow->transform(), {0, 0.5f}, {110, 0}, {220, 80}), "CONTROLS", 38,
          kMuted, engine::Text::Alignment::MiddleLeft);
    MakeButton("ButtonControls", controlsRow->transform(), kCentre, {90, 0}, {300, 96},
               ButtonStyle::Raised(kBlue), "KEYS & VIEW", 34, [controls] {
                   if (controls) controls->SetActive(true);
               });

    engine::Button* resume = MakeButton(
        "ButtonContinue", card->transform(), {0.5f, 0}, {isIngame ? 200.0f : 0.0f, 110}, {340, 124},
        ButtonStyle::Raised(kGreen), isIngame ? "CONTINUE" : "DONE", 44, [self] {
            if (self) self->Continue();
        });
    PauseKeys(resume);
    auto* resumeKeys = resume->gameObject().GetComponent<game::KeyShortcut>();
    resumeKeys->keys.push_back(engine::KeyCode::Return);
    resumeKeys->pads.push_back(engine::GamepadButton::South);
    if (isIngame)
        MakeButton("ButtonHome", card->transform(), {0.5f, 0}, {-200, 110}, {340, 124},
                   ButtonStyle::Raised(kSteel), "HOME", 44, [self] {
                       if (self) self->BackHome();
                   });
    return pause;
}

game::TrackWastedUIController* BuildWastedScreen(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupWasted", canvas);
    root->gameObject().SetActive(false);
    auto* wasted = root->gameObject().AddComponent<game::TrackWastedUIController>();
    wasted->canvasGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* tint = Backdrop(root->transform(), Color::White());
    auto* shade = tint->gameObject().AddComponent<engine::Gradient>();
    shade->colorFrom = Color(0.25f, 0.0f, 0.02f, 0.85f);
    shade->colorTo = Color(0.05f, 0.0f, 0.0f, 0.55f);

    RectTransform* band = At("Band", root->transform(), kCentre, {0, 90}, {4000, 230});
    Fill(band, Color(0, 0, 0, 0.55f));
    engine::Text* word = Label("Title", band->transform(), "WASTED", 170, kRed);
    word->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0.1f, 0, 0, 0.9f);
    auto* g = word->gameObject().AddComponent<engine::Gradient>();
    g->colorFrom = Color::Bytes(200, 30, 30);
    g->colorTo = Color::Bytes(255, 120, 90);

    engine::Ref<game::TrackWastedUIController> self(wasted);
    engine::Button* retry =
        MakeButton("ButtonRetry", root->transform(), kCentre, {0, -170}, {380, 130},
                   ButtonStyle::Raised(kOrange), "RETRY", 50, [self] {
                       if (self) self->Retry();
                   });
    retry->gameObject().AddComponent<game::KeyShortcut>();
    wasted->retryButtonRectTransform = retry->GetComponent<RectTransform>();
    // Continuing after a wreck is not offered yet; the button is laid out but hidden.
    engine::Button* go = MakeButton("ButtonContinue", root->transform(), kCentre, {0, -320},
                                    {380, 110}, ButtonStyle::Raised(kBlue), "CONTINUE", 40, [self] {
                                        if (self) self->Continue();
                                    });
    go->gameObject().SetActive(false);
    wasted->continueButtonRectTransform = go->GetComponent<RectTransform>();
    return wasted;
}

}  // namespace scenes::screens
