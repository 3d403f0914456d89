/*
 * Builds the controls pop-up in code and ties its widgets to the shared settings.
 * BuildControlsScreen stacks rows down a card with one running y, and the helpers before it each
 * make one kind of row. Key and controller buttons pass a slot number to the KeyBindingsPanel,
 * whose slot list is filled as the rows are made. Camera sliders and the touch and on-screen
 * buttons change ControlSettings::Current() first and then call SaveControlSettings, which brings
 * a running level and the store up to date.
 */
#include "scenes/shared/ControlsScreen.h"

#include <SDL.h>

#include <string>

#include "engine/controls/DrivingControls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/DriveBindings.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/Volumes.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/profile/ControlSettings.h"
#include "game/profile/LanguageSetting.h"
#include "game/replay/Replay.h"
#include "game/session/GameManager.h"
#include "game/ui/KeyBindingsPanel.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/PopIn.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/shared/CoverArt.h"

namespace scenes::screens {

using namespace game::kit;

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kRowHeight = 47;
// Rows are 60 narrower than the card and centred on it, so an x offset inside a row is also an
// offset from the card's middle.
constexpr float kCardWidth = 960;
// Columns: the two keys and the controller button, centred at these x from the card's middle.
constexpr float kColumnX[] = {-30, 150, 350};
constexpr float kColumnWidth[] = {170, 170, 210};

// Call this after changing ControlSettings::Current(), since it takes the values from there.
// Without a GameManager or a chase camera the first part is skipped and the values are just
// stored.
void SaveControlSettings() {
    // A level in play takes the new view at once.
    if (game::GameManager* gm = game::GameManager::Instance.Get())
        if (gm->chaseCamera) {
            gm->chaseCamera->SetDistance(game::ControlSettings::Current().cameraDistance);
            gm->chaseCamera->SetHeight(game::ControlSettings::Current().cameraHeight);
        }
    // With no engine running there is no store to write to, so the change stays in memory.
    if (auto* e = engine::Engine::TryCurrent()) {
        // Two steps in this order: the settings write their values into the store, then the store
        // itself is saved. Saving first would leave the new values out of that save.
        game::ControlSettings::Current().Save(e->store());
        e->store().Save();
    }
}

// One action: its name, two key slots and the controller button.
void BindingRow(engine::Transform& card, game::KeyBindingsPanel& panel, engine::DriveAction action,
                float y) {
    // The id makes the object names unique per action: "Row_<id>", then "Key_<id>_0", "Key_<id>_1"
    // and "Key_<id>_pad".
    std::string id = engine::DriveActionId(action);
    RectTransform* row = At("Row_" + id, card, kCentre, {0, y}, {kCardWidth - 60, kRowHeight});
    Write(At("Action", row->transform(), {0, 0.5f}, {130, 0}, {260, kRowHeight}),
          engine::DriveActionLabel(action), 30, kMuted, engine::Text::Alignment::MiddleLeft);
    // The click callbacks outlive this function, so they hold a Ref to the panel and test it
    // before use.
    engine::Ref<game::KeyBindingsPanel> self(&panel);
    for (int k = 0; k < 3; ++k) {
        // The slot number is the index that the push_back at the end of this pass will fill. Each
        // pass must therefore add exactly one slot, or the buttons would listen for the wrong one.
        // Starting from an empty list, the first action gets slots 0, 1 and 2 and the second 3, 4
        // and 5.
        int slot = static_cast<int>(panel.slots.size());
        bool pad = k == 2;
        const ButtonStyle style = ButtonStyle::Raised(pad ? kSteel : kBlue);
        engine::Button* b =
            MakeButton("Key_" + id + "_" + (pad ? std::string("pad") : std::to_string(k)),
                       row->transform(), kCentre, {kColumnX[k], 0},
                       {kColumnWidth[k], kRowHeight - 10}, style, "", 0, [self, slot] {
                           if (self) self->Listen(slot);
                       });
        // The key's name is written in when the panel shows the bindings.
        engine::Text* label = ButtonLabel(*b, style, "", pad ? 22 : 26);
        // Key slots carry their column, 0 or 1; -1 marks the controller slot.
        panel.slots.push_back({action, pad ? -1 : k, engine::Ref<engine::Text>(label)});
    }
}

// A slider row in the volume sliders' style: the bar follows the value, `apply` gets it.
void CameraRow(engine::Transform& card, const std::string& name, const std::string& caption,
               float y, float value, void (*apply)(float)) {
    RectTransform* row = At(name, card, kCentre, {0, y}, {kCardWidth - 60, kRowHeight});
    Write(At("Caption", row->transform(), {0, 0.5f}, {150, 0}, {300, kRowHeight}), caption, 28,
          kMuted, engine::Text::Alignment::MiddleLeft);
    SliderParts parts = SliderTrack(row->transform(), {160, 0}, 440);
    engine::Ref<engine::Image> bar(parts.bar);
    // The handler is mutable because it owns `ticks` and calls Follow on that same copy at each
    // change. `apply` runs before SaveControlSettings, which reads the settings that `apply` has
    // just changed.
    parts.slider->OnValueChanged = [bar, apply,
                                    ticks = game::sound::SliderTicks()](float v) mutable {
        ticks.Follow(v);
        if (bar) bar->fillAmount = v;
        apply(v);
        SaveControlSettings();
    };
    // Set after the handler is attached, so a change reported by this call already reaches the
    // bar.
    parts.slider->SetNormalizedValue(value);
}

}  // namespace

// Children are placed from the top down, and y after one block is where the next begins, so moving
// a block means moving its y step with it. The caller gets the root object, still inactive.
engine::GameObject* BuildControlsScreen(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupControls", canvas);
    root->gameObject().SetActive(false);
    Backdrop(root->transform(), kDim);
    // Asked once, while building: a touch device that appears later gets no TOUCH row until the
    // screen is built again.
    bool touch = SDL_GetNumTouchDevices() > 0;
    // The card's height follows the number of rows. The 4.7 stands for two camera rows, the ghost
    // row, the on-screen row and the 0.7 row taken by the message; touch adds one more. Ten
    // actions without touch would give 196 + 14.7 * 47 + 160 = 1046.9. A new row has to be counted
    // here too, or the rows run into the bottom buttons.
    const int actions = engine::kDriveActionCount;
    // Title and column heads, the rows, the message line, the bottom buttons.
    const float height = 196 + (actions + 4.7f + (touch ? 1 : 0)) * kRowHeight + 160;

    // A little above the middle, so the bottom buttons clear a banner ad.
    RectTransform* card = At("Main", root->transform(), kCentre, {0, 50}, {kCardWidth, height});
    card->gameObject().AddComponent<engine::CanvasGroup>();
    // Real time, because the screen can open over a paused level.
    card->gameObject().AddComponent<game::PopIn>()->realTime = true;
    Card(card, kCard);
    RectTransform* ribbon = At("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {640, 140});
    Fill(ribbon, Color::White(), TitleBannerSprite());
    engine::Text* title =
        Label("Title", ribbon->transform(), "CONTROLS", 70, Color::Bytes(255, 248, 236));
    title->gameObject().AddComponent<engine::Outline>()->effectColor =
        Color(0.25f, 0.06f, 0.02f, 0.85f);

    auto* panel = card->gameObject().AddComponent<game::KeyBindingsPanel>();
    // y is measured from the card's middle, so height / 2 is its top edge and the column heads sit
    // 150 below that.
    float y = height / 2 - 150;
    RectTransform* heads = At("Heads", card->transform(), kCentre, {0, y}, {kCardWidth - 60, 40});
    const char* headTexts[] = {"KEY", "KEY", "CONTROLLER"};
    for (int i = 0; i < 3; ++i)
        Write(At(std::string("Head") + std::to_string(i), heads->transform(), kCentre,
                 {kColumnX[i], 0}, {kColumnWidth[i], 40}),
              headTexts[i], 22, kMuted);
    y -= 46;
    // The cast relies on the DriveAction values running from 0 to kDriveActionCount - 1 without
    // gaps. When the loop ends, y is already one row below the last action.
    for (int a = 0; a < actions; ++a, y -= kRowHeight)
        BindingRow(card->transform(), *panel, static_cast<engine::DriveAction>(a), y);
    panel->message =
        Write(At("Message", card->transform(), kCentre, {0, y + 14}, {kCardWidth - 60, 44}), "", 24,
              kGold);
    // The message line takes 0.7 of a row, 32.9 units, which is the fraction in the height above.
    y -= kRowHeight * 0.7f;

    // Used for the starting values while building; the callbacks fetch Current() again instead of
    // holding this reference.
    game::ControlSettings& settings = game::ControlSettings::Current();
    // CameraRow takes a plain function pointer, so this lambda cannot capture anything.
    CameraRow(card->transform(), "CameraDistance", "CAMERA DISTANCE", y, settings.distance01(),
              [](float v) { game::ControlSettings::Current().SetDistance01(v); });
    y -= kRowHeight;
    CameraRow(card->transform(), "CameraHeight", "CAMERA HEIGHT", y, settings.height01(),
              [](float v) { game::ControlSettings::Current().SetHeight01(v); });
    y -= kRowHeight;

    {
        // The ghost of the best run in each level: on unless turned off here.
        RectTransform* row =
            At("GhostRow", card->transform(), kCentre, {0, y}, {kCardWidth - 60, kRowHeight});
        Write(At("Caption", row->transform(), {0, 0.5f}, {130, 0}, {260, kRowHeight}), "GHOST", 32,
              kMuted, engine::Text::Alignment::MiddleLeft);
        // Made without a callback because the listener needs the label, which exists only once the
        // button does.
        engine::Button* toggle = MakeButton(
            "GhostToggle", row->transform(), kCentre, {-30, 0}, {130, kRowHeight - 14},
            ButtonStyle::Raised(kSteel), game::Replay::ghostsEnabled() ? "ON" : "OFF", 24, nullptr);
        // Depends on MakeButton naming its text child "Label"; the result of Find is used
        // directly.
        engine::Ref<engine::Text> label =
            toggle->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
        toggle->onClick.AddListener([label] {
            game::Replay::SetGhostsEnabled(!game::Replay::ghostsEnabled());
            // The text is read back from Replay after the switch, so it shows the state in force
            // and not a copy kept here.
            if (label) label->text = game::Replay::ghostsEnabled() ? "ON" : "OFF";
        });
        y -= kRowHeight;
    }

    if (touch) {
        RectTransform* row =
            At("TouchScheme", card->transform(), kCentre, {0, y}, {kCardWidth - 60, kRowHeight});
        Write(At("Caption", row->transform(), {0, 0.5f}, {130, 0}, {260, kRowHeight}), "TOUCH", 32,
              kMuted, engine::Text::Alignment::MiddleLeft);
        // The position in this list is the scheme number that is stored and passed to
        // DrivingControls, so reordering the names changes what a saved number means. kSchemeCount
        // must not exceed the four names.
        const char* names[] = {"BUTTONS", "TILT", "WHEEL", "STICK"};
        for (int i = 0; i < game::ControlSettings::kSchemeCount; ++i)
            MakeButton(std::string("Scheme_") + names[i], row->transform(), kCentre,
                       {-30 + i * 140.0f, 0}, {130, kRowHeight - 14},
                       ButtonStyle::Raised(settings.scheme == i ? kGreen : kSteel), names[i], 24,
                       [i] {
                           game::ControlSettings::Current().SetScheme(i);
                           // Hands the scheme to the driving controls at once; the save that
                           // follows does not do this.
                           engine::DrivingControls::Current().SetMobileController(i);
                           SaveControlSettings();
                       });
    }

    // When the on-screen driving controls show, and the interface language, on one row.
    {
        RectTransform* row = At("OnScreenControls", card->transform(), kCentre, {0, y},
                                {kCardWidth - 60, kRowHeight});
        Write(At("Caption", row->transform(), {0, 0.5f}, {130, 0}, {260, kRowHeight}), "ON-SCREEN",
              32, kMuted, engine::Text::Alignment::MiddleLeft);
        // As with the touch schemes, the index is the stored value: 0 for AUTO, 1 for ALWAYS, 2
        // for NEVER.
        const char* names[] = {"AUTO", "ALWAYS", "NEVER"};
        for (int i = 0; i < 3; ++i)
            MakeButton(std::string("OnScreen_") + names[i], row->transform(), kCentre,
                       {-130 + i * 110.0f, 0}, {104, kRowHeight - 14},
                       ButtonStyle::Raised(settings.onScreenControls == i ? kGreen : kSteel),
                       names[i], 20, [i] {
                           game::ControlSettings::Current().SetOnScreenControls(i);
                           SaveControlSettings();
                       });
        // The three buttons before it end at x = 90 + 52 = 142 and this one begins at 310 - 130 =
        // 180, so they share the row without touching.
        engine::Button* cycle =
            MakeButton("ButtonLanguage", row->transform(), kCentre, {310, 0},
                       {260, kRowHeight - 14}, ButtonStyle::Raised(kBlue), "", 22, {});
        engine::Ref<engine::Text> label(
            ButtonLabel(*cycle, ButtonStyle::Raised(kBlue),
                        game::LanguageSetting::Label(
                            game::LanguageSetting::Stored(engine::Engine::Current().store())),
                        22));
        cycle->onClick.AddListener(*cycle, [label] {
            // Each press starts from the language in the store, not from one remembered at build
            // time, and moves to the one after it. The choice is saved before the label changes.
            engine::KeyValueStore& store = engine::Engine::Current().store();
            std::string next = game::LanguageSetting::Next(game::LanguageSetting::Stored(store));
            game::LanguageSetting::Choose(store, next);
            store.Save();
            if (label) label->text = game::LanguageSetting::Label(next);
        });
        y -= kRowHeight;
    }

    engine::Ref<game::KeyBindingsPanel> self(panel);
    MakeButton("ButtonDefaults", card->transform(), {0.5f, 0}, {-200, 80}, {340, 100},
               ButtonStyle::Raised(kSteel), "DEFAULTS", 40, [self] {
                   if (self) self->ResetToDefaults();
               });
    // DONE hides the root and does not destroy it, so the same screen can be activated again.
    engine::Ref<engine::GameObject> screen(&root->gameObject());
    engine::Button* done =
        MakeButton("ButtonControlsDone", card->transform(), {0.5f, 0}, {200, 80}, {340, 100},
                   ButtonStyle::Raised(kGreen), "DONE", 44, [screen] {
                       if (screen) screen->SetActive(false);
                   });
    auto* keys = done->gameObject().AddComponent<game::KeyShortcut>();
    keys->keys = {engine::KeyCode::Escape, engine::KeyCode::Return};
    keys->pads = {engine::GamepadButton::East};
    // The panel also gets the DONE shortcut, so it can reach it while it deals with key presses of
    // its own.
    panel->shortcuts.push_back(engine::Ref<engine::Component>(keys));
    return &root->gameObject();
}

}  // namespace scenes::screens
