/*
 * Builds one pop-up that serves as the pause screen of a level or as the menu's settings,
 * depending on isIngame. The widgets are made here, and their pointers are handed to a
 * TrackPauseUIController on the root, which takes the clicks for graphics quality, continue and
 * home. The controls screen is built along with it on the same canvas and is shown by its own
 * button.
 */
#include "scenes/shared/PauseScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/session/TrackPauseUIController.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/PopIn.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/shared/ControlsScreen.h"
#include "scenes/shared/CoverArt.h"

namespace scenes::screens {

using namespace game::kit;

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

// Adds a new KeyShortcut to the button's object, so call it once per button; `b` must not be null.
void AddPauseKeys(engine::Button* b) {
    auto* keys = b->gameObject().AddComponent<game::KeyShortcut>();
    keys->keys = {engine::KeyCode::Escape, engine::KeyCode::P};
    keys->pads = {engine::GamepadButton::Start};
}

namespace {

// Plain pointers to the widgets of one row, used to carry them to the controller; the struct owns
// nothing.
struct VolumeRow {
    game::SimpleSlider* slider;
    engine::Text* percent;
    engine::Image* bar;
};

// Builds the row but attaches no handler to the slider. Following the value is left to whoever
// receives the returned parts.
VolumeRow Volume(engine::Transform& card, const std::string& name, const std::string& caption,
                 float y) {
    RectTransform* row = At(name, card, kCentre, {0, y}, {800, 100});
    Write(At("Caption", row->transform(), {0, 0.5f}, {110, 0}, {220, 80}), caption, 38, kMuted,
          engine::Text::Alignment::MiddleLeft);
    SliderParts track = SliderTrack(row->transform(), {20, 0}, 360);
    // The text is only a starting value; the pointer goes to the controller as its volume text.
    engine::Text* percent = Write(At("Percent", row->transform(), {1, 0.5f}, {-70, 0}, {150, 80}),
                                  "100%", 40, Color::White());
    return {track.slider, percent, track.bar};
}

}  // namespace

// The root is made inactive before anything is added, and all the controller's fields are filled
// while it is still hidden. The caller activates the controller's object to show the screen.
game::TrackPauseUIController* BuildPauseScreen(engine::Transform& canvas, bool isIngame) {
    RectTransform* root = Stretch(isIngame ? "PopupPause" : "PopupSettings", canvas);
    root->gameObject().SetActive(false);
    auto* pause = root->gameObject().AddComponent<game::TrackPauseUIController>();
    pause->isIngame = isIngame;
    Backdrop(root->transform(), kDim);

    RectTransform* card = At("Main", root->transform(), kCentre, {0, 0}, {900, 900});
    card->gameObject().AddComponent<engine::CanvasGroup>();
    card->gameObject().AddComponent<game::PopIn>()->realTime =
        true;  // the game is frozen meanwhile
    Card(card, kCard);
    RectTransform* ribbon = At("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {640, 140});
    Fill(ribbon, Color::White(), TitleBannerSprite());
    engine::Text* title = Label("Title", ribbon->transform(), isIngame ? "PAUSED" : "SETTINGS", 70,
                                Color::Bytes(255, 248, 236));
    title->gameObject().AddComponent<engine::Outline>()->effectColor =
        Color(0.25f, 0.06f, 0.02f, 0.85f);

    VolumeRow music = Volume(card->transform(), "Music", "MUSIC", 230);
    VolumeRow sound = Volume(card->transform(), "Sound", "SOUND", 110);
    // The three pointers of a row belong together: mixing up music and sound here would let one
    // slider drive the other's text and bar.
    pause->musicSlider = music.slider;
    pause->textMusicVolume = music.percent;
    pause->filledImageMusicVolume = music.bar;
    pause->soundSlider = sound.slider;
    pause->textSoundVolume = sound.percent;
    pause->filledImageSoundVolume = sound.bar;

    RectTransform* graphics = At("Graphics", card->transform(), kCentre, {0, -20}, {800, 110});
    Write(At("Caption", graphics->transform(), {0, 0.5f}, {110, 0}, {220, 80}), "GRAPHICS", 38,
          kMuted, engine::Text::Alignment::MiddleLeft);
    // Shared by the button callbacks below, which can run long after this function has returned
    // and so test it first.
    engine::Ref<game::TrackPauseUIController> self(pause);
    engine::Button* toggle = MakeButton("ButtonGraphic", graphics->transform(), kCentre, {90, 0},
                                        {300, 96}, ButtonStyle::Raised(kSteel), "", 40, [self] {
                                            if (self) self->OnClickGraphicQuality();
                                        });
    // Captures by reference, which is fine because it is called only while `toggle` is in scope.
    // Each option stretches over the whole button, so just one of them should be active at a time.
    auto option = [&](const char* name, const Color& c, const char* text) {
        RectTransform* r = Stretch(name, toggle->transform());
        engine::Image* img = Fill(r, c, engine::ProceduralSprites::RoundedRect());
        Label("Text", r->transform(), text, 40, Color::White());
        return img;
    };
    pause->imgGraphicHigh = option("GraphicHigh", kGreen, "HIGH");
    pause->imgGraphicLow = option("GraphicLow", kOrange, "LOW");
    // Starts with HIGH showing.
    pause->imgGraphicLow->gameObject().SetActive(false);

    // Keys, controller buttons, camera and touch scheme, on a screen of their own.
    engine::Ref<engine::GameObject> controls(BuildControlsScreen(canvas));
    // The controls screen was built on the canvas and not under this root, so it has its own
    // active flag; opening it leaves the pause screen active.
    RectTransform* controlsRow = At("Controls", card->transform(), kCentre, {0, -140}, {800, 110});
    Write(At("Caption", controlsRow->transform(), {0, 0.5f}, {110, 0}, {220, 80}), "CONTROLS", 38,
          kMuted, engine::Text::Alignment::MiddleLeft);
    MakeButton("ButtonControls", controlsRow->transform(), kCentre, {90, 0}, {300, 96},
               ButtonStyle::Raised(kBlue), "KEYS & VIEW", 34, [controls] {
                   if (controls) controls->SetActive(true);
               });

    // In a level the button stands at x = 200 beside HOME at -200; at 340 wide they leave a gap of
    // 60. In the menu it stands alone, centred at 0.
    engine::Button* resume = MakeButton(
        "ButtonContinue", card->transform(), {0.5f, 0}, {isIngame ? 200.0f : 0.0f, 110}, {340, 124},
        ButtonStyle::Raised(kGreen), isIngame ? "CONTINUE" : "DONE", 44, [self] {
            if (self) self->Continue();
        });
    AddPauseKeys(resume);
    // Finds the shortcut that AddPauseKeys has just added, so that call must come first. Return
    // and South are added only here, and other buttons given the pause keys do not get them.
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

}  // namespace scenes::screens
