/*
 * Builds the rating popup, the new-mode popup and the two repair prompts as UI trees under the
 * canvas it is given. Everything is inactive on return, and opening it is left to the caller and
 * the controllers. The two popups have a controller component, which gets references to the parts
 * it changes; their buttons call it through a Ref that is tested before each call. The repair
 * prompts have no controller, so the caller receives their objects and switches them itself.
 */
#include "scenes/play/screens/InPlayPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/session/RateGamePopup.h"
#include "game/session/UnlockRampModePopup.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/PopIn.h"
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
const Color kStarGrey = Color::Bytes(70, 80, 110);

// A round close button in the panel's upper-right corner.
engine::Button* CloseButton(engine::Transform& panel, std::function<void()> close) {
    engine::Button* b = MakeButton("ButtonClose", panel, {1, 1}, {-20, -20}, {96, 96},
                                   ButtonStyle::Raised(kRed), "✕", 48, close);
    // The kit draws a raised button in layers, and each layer found under these names has to
    // become a circle, or square corners would show behind the round face. A missing layer is
    // skipped, but one that is found must carry an Image.
    for (const char* part : {"Lip", "Face", "Shine"})
        if (auto* t = b->transform().Find(part)) {
            auto* img = t->gameObject().GetComponent<engine::Image>();
            img->sprite = engine::ProceduralSprites::Circle();
            // Simple draws the sprite whole across the rectangle, so the circle is round only
            // because the button is as wide as it is high, 96 by 96.
            img->type = engine::Image::Type::Simple;
        }
    b->gameObject().AddComponent<game::KeyShortcut>()->UseForBack();
    return b;
}

}  // namespace

// Star indices run from 0 to 4 in the image arrays, while SelectStar is given 1 to 5, the rating
// itself. Keep the two apart when changing the loop.
game::RateGamePopup* BuildRatePopup(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupRate", canvas);
    // Switched off before the controller and the children are added, so that no half-built popup
    // is ever active. The root has to be activated to open it.
    root->gameObject().SetActive(false);
    auto* popup = root->gameObject().AddComponent<game::RateGamePopup>();
    popup->canvasGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    Backdrop(root->transform(), kDim);

    RectTransform* panel = At("Main", root->transform(), kCentre, {0, 20}, {820, 600});
    popup->main = panel;
    panel->gameObject().AddComponent<engine::CanvasGroup>();
    panel->gameObject().AddComponent<game::PopIn>();
    Card(panel, kCard);
    Fill(At("Glow", panel->transform(), {0.5f, 1}, {0, -10}, {700, 260}),
         Color(1, 0.8f, 0.3f, 0.18f), GlowSprite());
    Label("Title", At("TitleBox", panel->transform(), {0.5f, 1}, {0, -90}, {700, 80})->transform(),
          "ENJOYING THE RIDE?", 60, Color::White());
    Label("Subtitle",
          At("SubBox", panel->transform(), {0.5f, 1}, {0, -160}, {700, 50})->transform(),
          "Tap a star to rate us", 32, kMuted);

    // The button callbacks outlive this function, so they hold a Ref by value and test it, and a
    // press with no popup behind it does nothing.
    engine::Ref<game::RateGamePopup> self(popup);
    for (int i = 0; i < 5; ++i) {
        // The middle star, i = 2, sits at x = 0, and the row runs -280, -140, 0, 140, 280. Stars
        // 128 wide leave gaps of 12 and span 688, which fits the 820 wide panel; a sixth star
        // would need a new offset.
        RectTransform* slot = At("Star" + std::to_string(i + 1), panel->transform(), kCentre,
                                 {(i - 2) * 140.0f, 10}, {128, 128});
        // Invisible, but it is what receives the tap: the whole 128 by 128 square answers, and not
        // just the star's shape. Removing the image would leave the button with nothing of its own
        // to hit.
        engine::Image* hit = Fill(slot, Color::Clear());
        hit->raycastTarget = true;
        auto* button = slot->gameObject().AddComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::None;
        game::kit::AddClickSound(*button);
        button->onClick.AddListener([self, i] {
            if (self) self->SelectStar(i + 1);
        });
        // Grey and gold fill the same slot, and neither is hidden here. The popup holds both under
        // the same index and decides which of them shows.
        popup->imagesStarGray[i] =
            Fill(Stretch("Grey", slot->transform()), kStarGrey, StarSprite());
        popup->imagesStarGold[i] = Fill(Stretch("Gold", slot->transform()), kGold, StarSprite());
    }
    engine::Button* submit =
        MakeButton("ButtonSubmit", panel->transform(), {0.5f, 0}, {0, 110}, {420, 124},
                   ButtonStyle::Raised(kGreen), "SUBMIT", 46, [self] {
                       if (self) self->Submit();
                   });
    // SUBMIT keeps the shortcut's default keys, while the close button below is set to answer
    // back.
    submit->gameObject().AddComponent<game::KeyShortcut>();
    CloseButton(panel->transform(), [self] {
        if (self) self->Close();
    });
    return popup;
}

game::UnlockRampModePopup* BuildUnlockRampPopup(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupUnlockNewMode", canvas);
    root->gameObject().SetActive(false);
    auto* popup = root->gameObject().AddComponent<game::UnlockRampModePopup>();
    // The backdrop is handed over separately because the CanvasGroup sits on the panel and not on
    // the root: fading that group changes the card and leaves the dimming as it is.
    popup->bg = Backdrop(root->transform(), kDim, "Bg");

    RectTransform* panel = At("Main", root->transform(), kCentre, {0, 10}, {860, 700});
    popup->main = panel;
    popup->canvasGroup = panel->gameObject().AddComponent<engine::CanvasGroup>();
    popup->showDuration = 0.4f;
    Card(panel, kCard, kGold);
    RectTransform* ribbon = At("Ribbon", panel->transform(), {0.5f, 1}, {0, -78}, {780, 150});
    Fill(ribbon, Color::White(), TitleBannerSprite());
    engine::Text* title =
        Label("Title", ribbon->transform(), "NEW MODE UNLOCKED!", 56, Color::Bytes(255, 248, 236));
    title->gameObject().AddComponent<engine::Outline>()->effectColor =
        Color(0.25f, 0.06f, 0.02f, 0.85f);

    // The two pictures: the ramp mode's, and one for another mode.
    auto picture = [&](const char* name, const Color& sky, const char* heading, const char* line) {
        // Built with the same position and size for both modes, so the two pictures cover each
        // other exactly and only one is meant to be seen at a time.
        RectTransform* art = At(name, panel->transform(), kCentre, {0, 10}, {720, 300});
        Fill(art, sky, engine::ProceduralSprites::RoundedRect());
        Fill(At("Glow", art->transform(), kCentre, {0, 40}, {600, 260}), Color(1, 1, 1, 0.25f),
             GlowSprite());
        // A ramp rising to the right, with the car's path arcing off its lip.
        RectTransform* ramp = At("Ramp", art->transform(), {0, 0}, {250, 84}, {340, 50});
        Fill(ramp, kOrange, engine::ProceduralSprites::RoundedRect());
        ramp->transform().SetLocalEulerAngles({0, 0, 18});
        // Five dots 46 apart, from x = 440 to 624. Their heights come out as 112, 127, 132, 127,
        // 112, so the arc peaks at the middle dot and comes down to the level it began at. Opacity
        // falls from 0.85 to 0.37 along the way; with eight dots or more it would drop below zero.
        for (int i = 0; i < 5; ++i)
            Fill(At("Trail", art->transform(), {0, 0},
                    {440 + i * 46.0f, 112 + 20.0f * i - 5.0f * i * i}, {22, 22}),
                 Color(1, 1, 1, 0.85f - i * 0.12f), engine::ProceduralSprites::Circle());
        Label("Name", At("NameBox", art->transform(), {0.5f, 1}, {0, -60}, {640, 80})->transform(),
              heading, 64, Color::White());
        Label("Line", At("LineBox", art->transform(), {0.5f, 1}, {0, -120}, {640, 50})->transform(),
              line, 30, Color(1, 1, 1, 0.85f));
        return &art->gameObject();
    };
    popup->imageRampMode =
        picture("ImageRampMode", Color::Bytes(60, 90, 200), "RAMP MODE", "Fly off the ramps");
    popup->imageFlyMode =
        picture("ImageFlyMode", Color::Bytes(40, 150, 190), "FLY MODE", "Take to the air");
    // Called only after both picture references are set, since it settles which of the two
    // overlapping pictures the popup starts with.
    popup->SetUnlockRampMode(true);

    engine::Ref<game::UnlockRampModePopup> self(popup);
    // The two buttons stand at -200 and 200 and are 330 wide, which leaves 70 between them. LATER
    // takes the back input and PLAY NOW the default keys, so the popup can be answered without a
    // pointer.
    MakeButton("ButtonLater", panel->transform(), {0.5f, 0}, {-200, 100}, {330, 124},
               ButtonStyle::Raised(kSteel), "LATER", 44,
               [self] {
                   if (self) self->Later();
               })
        ->gameObject()
        .AddComponent<game::KeyShortcut>()
        ->UseForBack();
    MakeButton("ButtonPlayNow", panel->transform(), {0.5f, 0}, {200, 100}, {330, 124},
               ButtonStyle::Raised(kGreen), "PLAY NOW", 44,
               [self] {
                   if (self) self->PlayNow();
               })
        ->gameObject()
        .AddComponent<game::KeyShortcut>();
    return popup;
}

RepairPrompts BuildRepairPrompts(engine::Transform& canvas, std::function<void()> repair) {
    RepairPrompts out;
    // The notice sits at the right edge, clear of the driving controls' middle.
    RectTransform* notice = At("NotiRepair", canvas, {1, 0.5f}, {-190, 120}, {320, 250});
    notice->gameObject().AddComponent<engine::CanvasGroup>();
    notice->gameObject().AddComponent<game::PopIn>();
    Card(notice, kCard, kOrange);
    Write(At("Text", notice->transform(), {0.5f, 1}, {0, -44}, {300, 50}), "WHEEL LOST!", 34,
          kOrange);
    // The callback is moved into the button, so `repair` is empty from here on and can't be given
    // to a second button.
    engine::Button* fix =
        MakeButton("ButtonRepair", notice->transform(), {0.5f, 0}, {0, 80}, {260, 110},
                   ButtonStyle::Raised(kGreen), "REPAIR", 42, std::move(repair));
    AdBadge(fix->transform());
    auto* fixKey = fix->gameObject().AddComponent<game::KeyShortcut>();
    // Both lists are replaced, not added to, so the shortcut's default keys no longer press this
    // button while the car is being driven.
    fixKey->keys = {engine::KeyCode::R};
    fixKey->pads = {engine::GamepadButton::North};
    out.notiRepair = &notice->gameObject();
    out.notiRepair->SetActive(false);

    // The hint is centred 560 from the right edge and is 420 wide, so it ends 350 from that edge,
    // just where the 320 wide notice centred at 190 begins. Its arrow therefore points straight at
    // the notice; move or resize one and the other has to follow.
    RectTransform* hint = At("TutRepair", canvas, {1, 0.5f}, {-560, 120}, {420, 130});
    hint->gameObject().AddComponent<engine::CanvasGroup>();
    hint->gameObject().AddComponent<game::PopIn>();
    Fill(hint, Color(0.05f, 0.07f, 0.14f, 0.88f), engine::ProceduralSprites::RoundedRect());
    Write(Box("Text", hint->transform(), {0, 0}, {1, 1}, 14), "Lost a wheel? Repair it  ▶", 28,
          Color::White());
    out.tutRepair = &hint->gameObject();
    out.tutRepair->SetActive(false);
    return out;
}

}  // namespace scenes::screens
