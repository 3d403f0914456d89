// The daily reward popup: seven day tiles, the plain claim and the doubled claim for an ad.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/DailyBonusFrame.h"
#include "game/menu/DailyRewardPopup.h"
#include "game/menu/MainMenuManager.h"
#include "game/ui/PortraitFit.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/PopupMotion.h"

namespace scenes::menu {

using namespace engine;
using namespace game::kit;
namespace sprites = engine::ProceduralSprites;

namespace {

// Shows one currency only, and cash wins: 500 cash with 20 diamonds reads "500", 0 cash with 20
// diamonds reads "20". The icon and text colour in DayTile follow the same choice.
std::string Amount(int cash, int diamond) {
    return std::to_string(cash > 0 ? cash : diamond);
}

// Builds one tile and hands its changeable parts to the returned frame. The gold glow and the
// check mark start hidden, so a fresh tile looks neither selected nor claimed until the frame's
// objects are switched on.
game::DailyBonusFrame* DayTile(Transform& row, game::DailyRewardPopup& popup, int day, float x) {
    int cash = 0, diamond = 0;
    std::string car;
    int keep = popup.carIndex;
    popup.GetRewards(day, cash, diamond, car);
    popup.carIndex = keep;  // a look-up for the tile's face must not pick the car to unlock

    // A car name in the reward is what makes a tile special: it gets the purple face and an extra
    // line with the name.
    bool big = !car.empty();
    RectTransform* r = At("Day" + std::to_string(day), row, {0.5f, 0.5f}, {x, 0}, {190, 300});
    auto* frame = r->gameObject().AddComponent<game::DailyBonusFrame>();
    frame->rectTransform = r;
    frame->canvasGroup = r->gameObject().AddComponent<CanvasGroup>();
    Transform& t = r->transform();

    // Created before the face so that the face covers its middle. The margin of -10 lets it reach
    // past the tile, and only that gold rim shows.
    RectTransform* glow = Box("Selected", t, {0, 0}, {1, 1}, -10);
    Panel(glow, kGold);
    glow->gameObject().SetActive(false);
    frame->selectedObject = &glow->gameObject();

    RectTransform* face = Box("Face", t, {0, 0}, {1, 1});
    // This group covers the face alone, while frame->canvasGroup covers the whole tile. The check
    // mark is a sibling of the face, so fading the face leaves the mark at full strength.
    frame->checkedCanvasGroup = face->gameObject().AddComponent<CanvasGroup>();
    Panel(face, big ? Color::Bytes(70, 44, 110) : kCardLight);
    Prose(Box("DayLabel", face->transform(), {0, 0.8f}, {1, 0.97f}), "DAY " + std::to_string(day),
          32)
        ->bold = true;
    Coin(face->transform(), "Icon", {0.5f, 0.55f}, {0, 0}, 96, cash == 0);
    Text* amount = Prose(Box("Amount", face->transform(), {0, 0.2f}, {1, 0.36f}),
                         Amount(cash, diamond), 40, cash > 0 ? kGold : kCyan);
    amount->bold = true;
    if (big)
        Prose(Box("Car", face->transform(), {0, 0.03f}, {1, 0.2f}), "+ " + car, 28, kPink)->bold =
            true;

    // Added after the face so it draws on top, at the same height as the coin icon.
    RectTransform* tick = At("Check", t, {0.5f, 0.55f}, {0, 0}, {120, 120});
    Fill(tick, kGreen, sprites::Circle());
    Prose(Box("Mark", tick->transform(), {0, 0}, {1, 1}), "✔", 72)->bold = true;
    tick->gameObject().SetActive(false);
    frame->checkObject = &tick->gameObject();
    return frame;
}

// An amount group of the doubling button: its amount text is child 0.
RectTransform* OfferGroup(Transform& button, const std::string& name, bool diamond) {
    // Both groups take the same right half of the button, so they would overlap if shown together.
    RectTransform* g = Box(name, button, {0.5f, 0}, {1, 1});
    // Must be created before the coin, or the amount loses its place as child 0.
    Text* amount = Prose(Box("Amount", g->transform(), {0.35f, 0}, {1, 1}), "0", 46,
                         diamond ? kCyan : kGold, Text::Alignment::MiddleLeft);
    amount->bold = true;
    amount->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.5f);
    Coin(g->transform(), "Icon", {0.18f, 0.5f}, {0, 0}, 60, diamond);
    return g;
}

}  // namespace

// Builds the popup under the canvas, registers it with the menu and leaves it inactive. The button
// callbacks keep a plain pointer to the popup, which sits on the root above all of those buttons
// and so belongs to the same object tree.
void BuildDailyRewardScreen(Transform& canvas, game::MainMenuManager& menu,
                            GameObject* warningMarker) {
    RectTransform* root = Box("PopupDailyReward", canvas, {0, 0}, {1, 1});
    auto* popup = root->gameObject().AddComponent<game::DailyRewardPopup>();
    menu.popupDailyReward = popup;
    popup->dailyRewardButtonWarningObject = warningMarker;
    CanvasGroup* group = Group(root->gameObject());
    Transform& s = root->transform();
    // The veil is made before the panel so that it lies behind it.
    Veil(s);

    RectTransform* panel = At("Panel", s, {0.5f, 0.5f}, {0, 50}, {1640, 860});
    Panel(panel, kCard);
    panel->gameObject().AddComponent<game::PortraitFit>();
    Transform& p = panel->transform();
    Text* head =
        Prose(At("Heading", p, {0.5f, 1}, {0, -80}, {1200, 90}), "DAILY REWARD", 64, kGold);
    head->bold = true;
    head->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    Prose(At("Hint", p, {0.5f, 1}, {0, -150}, {1400, 50}),
          "Come back every day: each claim opens the next day", 28, kMuted);

    RectTransform* row = At("Days", p, {0.5f, 0.5f}, {0, 30}, {1560, 320});
    // Centres the row on day 4: day 1 lands at x = -645, day 4 at 0 and day 7 at 645. Tiles are
    // 190 wide, so a step of 215 leaves gaps of 25, and the outer edges at 740 stay inside the
    // row's half width of 780. The frames go in by day, so frames[0] is day 1.
    for (int day = 1; day <= 7; ++day)
        popup->frames.push_back(DayTile(row->transform(), *popup, day, (day - 4) * 215.0f));

    RectTransform* claim = At("ButtonClaim", p, {0.5f, 0}, {-330, 120}, {460, 130});
    // The plain claim passes 1 and the offer button below passes 2, matching its "x2" label.
    MakeButton("ButtonClaim", claim, ButtonStyle::Flat(kBlue), "CLAIM", 52,
               [popup] { popup->ReceiveReward(1); });
    popup->buttonClaim = &claim->transform();

    RectTransform* offer = At("ButtonOffer", p, {0.5f, 0}, {250, 120}, {560, 130});
    // The text is left empty because the button gets its own label, badge and amounts below.
    MakeButton("ButtonOffer", offer, ButtonStyle::Flat(kGreen), "", 0,
               [popup] { popup->ReceiveReward(2); });
    // The numbers noted beside these children follow the order of creation. Put a new element
    // after the Diamond group, or the numbers shift.
    Transform& o = offer->transform();
    Prose(Box("Label", o, {0, 0}, {0.5f, 1}), "x2 CLAIM", 44)->bold = true;  // child 0
    RectTransform* ad = At("AdIcon", o, {0, 1}, {60, 0}, {76, 38});          // child 1
    // Keeps the badge from catching a press meant for the button under it.
    Plate(ad, kGold)->raycastTarget = false;
    // Decided once, when the screen is built. The smaller size fits the longer word "BONUS" into
    // the same 76 wide badge.
    Prose(Box("Text", ad->transform(), {0, 0}, {1, 1}),
          engine::AdMediation::InstalledHasAdNetwork() ? "▶ AD" : "BONUS",
          engine::AdMediation::InstalledHasAdNetwork() ? 22 : 16, kInk)
        ->bold = true;
    OfferGroup(o, "Cash", false);    // child 2
    OfferGroup(o, "Diamond", true);  // child 3
    popup->buttonOffer = &o;
    // A nudge every cycle: a quick wiggle, then rest.
    popup->buttonOfferHighlightCurve = AnimationCurve(
        {{0, 0}, {0.1f, 0.8f}, {0.2f, -0.6f}, {0.3f, 0.4f}, {0.4f, -0.2f}, {0.5f, 0}, {1, 0}});

    // The offer button ends at 250 + 280 = 530 and this disc starts at 590 - 45 = 545, so it sits
    // 15 to the right of the button with its arrow pointing back at it.
    RectTransform* hand = At("Hand", p, {0.5f, 0}, {590, 120}, {90, 90});
    Fill(hand, kGold, sprites::Circle());
    Prose(Box("Glyph", hand->transform(), {0, 0}, {1, 1}), "◀", 48, kInk);
    popup->buttonOfferHand = &hand->transform();

    RectTransform* close = At("ButtonClose", p, {1, 1}, {-60, -60}, {90, 90});
    MakeButton("ButtonClose", close, ButtonStyle::Flat(kRed), "✕", 48, [popup] { popup->Hide(); });

    // Opening: the veil and panel fade in while the panel drops into place. Closing: fade out.
    PopupMotion motion = MakePopupMotion(root->gameObject(), group, panel, {0, 80}, s);
    popup->showAnimations = motion.show;
    popup->fadeOutAnimation = motion.fadeOut;
    popup->showBlockDuration = 0.5f;
    popup->hideBlockDuration = 0.25f;
    popup->blocker = motion.blocker;
    // Switched off last, when every part has been created and wired.
    root->gameObject().SetActive(false);
}

}  // namespace scenes::menu
