/*
 * Builds the HUD and the wasted screen under the canvas it is given and connects their buttons to
 * the controllers. The HUD is active on return, with its checkpoint notice and trick list switched
 * off; the wasted screen is inactive as a whole. Each controller is given the texts, groups and
 * rectangles it changes later, so those references have to be set before the controller is put to
 * use. Button callbacks hold a Ref to the controller and test it before each call.
 */
#include "scenes/play/screens/InPlayScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/shared/PauseScreen.h"

namespace scenes::screens {

using namespace game::kit;

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Gives the button's images a circle sprite in place of their own. The result is round only on a
// square button, such as the HUD's 112 by 112 ones.
void MakeRound(engine::Button* b) {
    for (engine::Image* img : b->gameObject().GetComponentsInChildren<engine::Image>()) {
        // Badges are told apart by object name alone, so renaming one makes it a circle. Only the
        // badge object itself is passed over: an image on a child of it would still be changed.
        if (img->gameObject().name == "AdBadge" || img->gameObject().name == "Badge") continue;
        img->sprite = engine::ProceduralSprites::Circle();
        img->type = engine::Image::Type::Simple;
    }
}

}  // namespace

game::TrackPlayUIController* BuildHud(engine::Transform& canvas) {
    RectTransform* root = Stretch("HUD", canvas);
    auto* hud = root->gameObject().AddComponent<game::TrackPlayUIController>();
    hud->canvasGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Ref<game::TrackPlayUIController> self(hud);

    // The three buttons of the row are centred at x = 90, 222 and 354. That is a step of 132 for a
    // width of 112, which leaves gaps of 20; a fourth would go at 486.
    engine::Button* pause = MakeButton("ButtonPause", root->transform(), {0, 1}, {90, -80},
                                       {112, 112}, ButtonStyle::Raised(kCard), "II", 44, [self] {
                                           if (self) self->Pause();
                                       });
    MakeRound(pause);
    AddPauseKeys(pause);
    pause->gameObject().AddComponent<game::PressOnAppPause>();
    engine::Button* replay = MakeButton("ButtonReplay", root->transform(), {0, 1}, {222, -80},
                                        {112, 112}, ButtonStyle::Raised(kCard), "↻", 56, [self] {
                                            if (self) self->Replay();
                                        });
    MakeRound(replay);

    // The reset button and its badge of resets left; both hidden until a count is given.
    engine::Button* back = MakeButton("ButtonBack", root->transform(), {0, 1}, {354, -80},
                                      {112, 112}, ButtonStyle::Raised(kCard), "⟲", 52, {});
    // Runs before the badge is added, so the badge keeps its rounded rectangle of 64 by 44. The
    // name check in MakeRound would spare it in the other order too.
    MakeRound(back);
    RectTransform* badge = At("Badge", back->transform(), {1, 1}, {-6, -6}, {64, 44});
    Fill(badge, kRed, engine::ProceduralSprites::RoundedRect());
    hud->textResetCount = Write(Stretch("Count", badge->transform()), "", 28);
    hud->backButton = &back->gameObject();
    // Has to follow the two assignments above, because the count is shown through the text and the
    // button they hand over. Zero is the starting state, in which neither is visible.
    hud->SetResetRemainingCount(0);

    // The run's timer, top centre where the eye finds it between two glances at the road.
    RectTransform* timer = At("RunTimer", root->transform(), {0.5f, 1}, {0, -62}, {250, 84});
    Card(timer, Color(0.04f, 0.05f, 0.1f, 0.62f));
    hud->textTimer = Write(Stretch("Time", timer->transform()), "0.00", 50, Color::White());
    hud->textTimer->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.5f);

    RectTransform* notice = At("CheckPoint", root->transform(), {0.5f, 1}, {0, -150}, {560, 104});
    hud->checkPointCanvasGroup = notice->gameObject().AddComponent<engine::CanvasGroup>();
    // Larger than the notice on purpose: at 900 by 240 against 560 by 104 it reaches 170 past each
    // side and 68 above and below.
    Fill(At("Glow", notice->transform(), kCentre, {0, 0}, {900, 240}), Color(0.3f, 1, 0.6f, 0.25f),
         GlowSprite());
    Card(notice, Color(0.05f, 0.3f, 0.18f, 0.92f), kGreen);
    engine::Text* cp = Label("Text", notice->transform(), "CHECKPOINT!", 54, Color::White());
    cp->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0, 0.2f, 0.08f, 0.8f);
    notice->gameObject().SetActive(false);

    // The tricks of a landing, one a line, high in the middle, under the checkpoint notice.
    RectTransform* tricks = At("TrickPopup", root->transform(), {0.5f, 1}, {0, -300}, {760, 200});
    hud->trickCanvasGroup = tricks->gameObject().AddComponent<engine::CanvasGroup>();
    // The list lies over the middle of the view, so neither the group nor its texts may catch a
    // touch meant for something beneath.
    hud->trickCanvasGroup->blocksRaycasts = false;
    // Lines are centred at -25, -75, -125 and -175, so four of 50 fill the 200 high box exactly.
    // They are stored from top to bottom, and index 0 is the large gold one. Showing more tricks
    // takes a higher box as well as a higher count here.
    for (int i = 0; i < 4; ++i) {
        RectTransform* line = At("Trick" + std::to_string(i), tricks->transform(), {0.5f, 1},
                                 {0, -25 - 50.0f * i}, {760, 50});
        engine::Text* t = Write(line, "", i == 0 ? 46 : 38, i == 0 ? kGold : Color::White());
        t->raycastTarget = false;
        t->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0, 0, 0, 0.85f);
        hud->trickLines.emplace_back(t);
    }
    tricks->gameObject().SetActive(false);
    return hud;
}

game::TrackWastedUIController* BuildWastedScreen(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupWasted", canvas);
    // Inactive before anything is added, so the screen never shows while it is being put together.
    root->gameObject().SetActive(false);
    auto* wasted = root->gameObject().AddComponent<game::TrackWastedUIController>();
    wasted->canvasGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* tint = Backdrop(root->transform(), Color::White());
    tint->coversScreen = false;  // the fall goes on behind it
    auto* shade = tint->gameObject().AddComponent<engine::Gradient>();
    shade->colorFrom = Color(0.25f, 0.0f, 0.02f, 0.85f);
    shade->colorTo = Color(0.05f, 0.0f, 0.0f, 0.55f);

    // At 4000 it is more than twice the 1920 reference width of the play canvas, so the ends of
    // the band stay out of sight on wide windows too.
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
    // The controller gets the rectangle itself, so it can move or scale the button without
    // searching for it by name.
    wasted->retryButtonRectTransform = retry->GetComponent<RectTransform>();
    // Continuing after a wreck is not offered yet; the button is laid out but hidden.
    engine::Button* go = MakeButton("ButtonContinue", root->transform(), kCentre, {0, -320},
                                    {380, 110}, ButtonStyle::Raised(kBlue), "CONTINUE", 40, [self] {
                                        if (self) self->Continue();
                                    });
    go->gameObject().SetActive(false);
    // Handed over although the button is hidden, so that the controller has a rectangle for both
    // buttons and needs no special case for this one.
    wasted->continueButtonRectTransform = go->GetComponent<RectTransform>();
    return wasted;
}

}  // namespace scenes::screens
