/*
 * Builds the level-complete popup and hands its parts to a TrackCompleteUIController, which is
 * left to show and animate them. BuildWinPopup makes the root and the controller, then runs the
 * section builders; each places its objects and, the times card apart, stores its rects and canvas
 * groups in the controller's fields. The order of the builders is also the drawing order, from the
 * backdrop up to the blocker. Clicks go back to the controller's methods through a Ref.
 */
#include "scenes/play/screens/WinPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/UserData.h"
#include "game/session/LevelTitle.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackMedalUIController.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/OrientationLayout.h"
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
using game::TrackCompleteUIController;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kButtonRow = -330;

// Gives an element one alpha for itself and everything under it. It adds a group without looking
// for one, so call it once per object.
engine::CanvasGroup* Group(RectTransform* r) {
    return r->gameObject().AddComponent<engine::CanvasGroup>();
}

void BuildTitle(TrackCompleteUIController& s, engine::Transform& root) {
    RectTransform* title = At("Title", root, kCentre, {0, 330}, {900, 200});
    // The glow, banner, heading and level tag are all children of this rect, so moving or fading
    // it carries them along.
    s.imageRectTransform = title;
    s.imageCanvasGroup = Group(title);
    // Made first so that it lies behind the banner. At 1300 by 520 it spreads well past the
    // title's own 900 by 200 box.
    Fill(At("Glow", title->transform(), kCentre, {0, 0}, {1300, 520}), Color(1, 0.8f, 0.3f, 0.28f),
         GlowSprite());
    Fill(At("Banner", title->transform(), kCentre, {0, -14}, {900, 170}), Color::White(),
         TitleBannerSprite());
    engine::Text* heading =
        Label("Heading", title->transform(), "LEVEL COMPLETE", 86, Color::Bytes(255, 248, 236));
    heading->rectTransform()->anchoredPosition = {0, -12};
    auto* outline = heading->gameObject().AddComponent<engine::Outline>();
    outline->effectColor = Color(0.25f, 0.06f, 0.02f, 0.85f);
    outline->effectDistance = {3, -3};
    // Anchored to the title's top edge and raised by 12, so the tag straddles that edge instead of
    // covering the heading.
    RectTransform* tag = At("Level", title->transform(), {0.5f, 1}, {0, 12}, {260, 54});
    Card(tag, kInk, kGold);
    Write(Stretch("Text", tag->transform()), game::LevelTitle(), 32, kGold);
}

// One amount of the reward panel: an icon and its number.
engine::Text* Amount(RectTransform* block, const engine::SpritePtr& icon) {
    Fill(At("Icon", block->transform(), {0, 0.5f}, {60, 0}, {96, 96}), Color::White(), icon);
    RectTransform* number = Box("Amount", block->transform(), {0, 0}, {1, 1});
    // Together with the shift of 60 below, this leaves 120 units free on the left at any block
    // width. In the 320-wide cash block the number runs from 120 to 320, while the icon, centred
    // at 60 and 96 wide, ends at 108.
    number->sizeDelta = {-120, 0};
    number->anchoredPosition = {60, 0};
    engine::Text* t = Write(number, "0", 64, Color::White(), engine::Text::Alignment::MiddleLeft);
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.5f);
    return t;
}

void BuildRewards(TrackCompleteUIController& s, engine::Transform& root) {
    RectTransform* panel = At("Rewards", root, kCentre, {0, 100}, {760, 220});
    s.rewardRectTransform = panel;
    s.rewardCanvasGroup = Group(panel);
    Card(panel, kCard);
    Write(At("Caption", panel->transform(), {0.5f, 1}, {0, -34}, {600, 44}), "REWARD", 30, kMuted);
    // The two blocks sit side by side without touching: cash spans -330 to -10 from the panel's
    // centre and gems 20 to 320, inside the panel's half-width of 380.
    RectTransform* cash = At("CashReward", panel->transform(), kCentre, {-170, -22}, {320, 120});
    s.cashReward = cash;
    s.textCashReward = Amount(cash, CoinSprite());
    RectTransform* gems = At("DiamondReward", panel->transform(), kCentre, {170, -22}, {300, 120});
    s.diamondReward = gems;
    s.textDiamondReward = Amount(gems, GemSprite());
    // The run's stunt score and its bonus (already in the cash above), along the bottom edge.
    s.textStunt =
        Write(At("Stunts", panel->transform(), {0.5f, 0}, {0, 24}, {600, 36}), "", 26, kGold);
    // Starts hidden with empty text, so the panel shows no stunt line until one is filled in and
    // switched on.
    s.textStunt->gameObject().SetActive(false);
}

void BuildX3(TrackCompleteUIController& s, engine::Transform& root) {
    // The click handler outlives this function, so it holds a Ref and tests it before the call; a
    // click after the controller is gone then does nothing.
    engine::Ref<TrackCompleteUIController> self(&s);
    engine::Button* x3 = MakeButton("ButtonX3Reward", root, kCentre, {0, -100}, {580, 130},
                                    ButtonStyle::Raised(kGreen), "x3", 62, [self] {
                                        if (self) self->X3RewardButtonClicked();
                                    });
    RectTransform* r = x3->GetComponent<RectTransform>();
    s.x3RectTransform = r;
    s.x3CanvasGroup = Group(r);
    s.buttonX3Reward = &x3->gameObject();
    // Relies on MakeButton naming its text child "Label"; the lookup is used without a check, here
    // and in BuildSideReward.
    engine::Text* get = x3->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    // Keeps "x3" to the left of the coin. Across the 580-wide button the label's right anchor
    // falls at about 209, the coin covers 214 to 286, and the amount's left anchor is at 290.
    get->rectTransform()->anchorMax = {0.36f, 1};
    Fill(At("Coin", x3->transform(), {0.5f, 0.5f}, {-40, 0}, {72, 72}), Color::White(),
         CoinSprite());
    RectTransform* amount = Box("X3Amount", x3->transform(), {0.5f, 0}, {1, 1});
    amount->anchoredPosition = {2, 0};  // clear of the coin
    engine::Text* t = Write(amount, "0", 58, Color::White(), engine::Text::Alignment::MiddleLeft);
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.4f);
    s.textX3Reward = t;
    AdBadge(x3->transform());
    // One wiggle, then a rest before the next.
    s.x3HighlightCurve = engine::AnimationCurve(
        {{0, 0}, {0.12f, 1}, {0.24f, -0.8f}, {0.36f, 0.5f}, {0.48f, -0.2f}, {0.6f, 0}, {1, 0}});
    // With the curve's 0 to 1 spread over these seconds, the wiggle is over at 0.6 x 1.6 = 0.96 s
    // and the rest fills the remaining 0.64 s.
    s.x3HighlightDuration = 1.6f;
}

void BuildSideReward(TrackCompleteUIController& s, engine::Transform& root) {
    engine::Ref<TrackCompleteUIController> self(&s);
    engine::Button* side = MakeButton("ButtonFreeCash", root, {0, 0.5f}, {180, 0}, {280, 250},
                                      ButtonStyle::Raised(kBlue), "FREE", 40, [self] {
                                          if (self) self->GetFreeRewards();
                                      });
    RectTransform* r = side->GetComponent<RectTransform>();
    // Squeezes the label into the top band of the button, which leaves the middle for the coin and
    // the bottom third for the amount.
    side->transform().Find("Label")->gameObject().GetComponent<RectTransform>()->SetAnchors(
        {0, 0.62f}, {1, 0.95f});
    Fill(At("Coin", side->transform(), {0.5f, 0.5f}, {0, -2}, {84, 84}), Color::White(),
         CoinSprite());
    // The amount is fixed text and no reference to it is stored, so it has to be changed by hand
    // if the payout changes.
    Write(Box("Amount", side->transform(), {0, 0.04f}, {1, 0.34f}), "+2K", 46, kGold);
    AdBadge(side->transform());
    // This is the class from game/ui, not the scenes::screens one of the same name, hence the full
    // qualification.
    auto* layout = r->gameObject().AddComponent<game::OrientationLayout>();
    layout->landscape = {{0, 0.5f}, {210, 0}};
    // Portrait windows lack room at the sides, so the button goes under the button row: that row
    // ends at -330 - 62 = -392, and this 250-high button starts at -610 + 125 = -485.
    layout->portrait = {{0.5f, 0.5f}, {0, -610}};
    s.sideRewardRectTransform = r;
    s.sideRewardCanvasGroup = Group(r);
}

// The times card on the side opposite the free cash: time, best, medal, next medal's time.
void BuildTimes(engine::Transform& root) {
    RectTransform* card = At("Times", root, {1, 0.5f}, {-180, 0}, {280, 330});
    // The card carries its own controller and the win controller gets no reference to it, so code
    // with a result to present has to find it by type.
    auto* t = card->gameObject().AddComponent<game::TrackMedalUIController>();
    t->canvasGroup = Group(card);
    auto* layout = card->gameObject().AddComponent<game::OrientationLayout>();
    layout->landscape = {{1, 0.5f}, {-180, 0}};
    // Above the title in portrait: the card's lower edge is at 650 - 165 = 485, and the level tag
    // on the title reaches 330 + 100 + 12 + 27 = 469.
    layout->portrait = {{0.5f, 0.5f}, {0, 650}};
    Card(card, kCard);
    engine::Transform& c = card->transform();
    Write(At("TimeCaption", c, {0.5f, 1}, {0, -28}, {250, 36}), "TIME", 26, kMuted);
    t->textTime = Write(At("Time", c, {0.5f, 1}, {0, -74}, {250, 60}), "0.00", 56, Color::White());
    Write(At("BestCaption", c, {0, 1}, {20, -124}, {100, 36}, {0, 0.5f}), "BEST", 26, kMuted,
          engine::Text::Alignment::MiddleLeft);
    // The pivot is on the right, as the caption's is on the left, so both keep a margin of 20 and
    // a longer time grows toward the middle.
    t->textBest = Write(At("Best", c, {1, 1}, {-20, -124}, {150, 36}, {1, 0.5f}), "0.00", 30, kGold,
                        engine::Text::Alignment::MiddleRight);
    RectTransform* medal = At("Medal", c, {0.5f, 1}, {0, -190}, {250, 70});
    t->imageMedal = Fill(At("Disc", medal->transform(), {0, 0.5f}, {34, 0}, {62, 62}),
                         Color::White(), engine::ProceduralSprites::Circle());
    // A highlight 6 left and 8 up from the disc's centre; it must be made after the disc to lie on
    // top of it.
    Fill(At("Shine", medal->transform(), {0, 0.5f}, {28, 8}, {24, 24}), Color(1, 1, 1, 0.45f),
         engine::ProceduralSprites::Circle());
    t->textMedal = Write(Box("Name", medal->transform(), {0.3f, 0}, {1, 1}), "GOLD", 38,
                         Color::White(), engine::Text::Alignment::MiddleLeft);
    t->textNextCaption =
        Write(At("NextCaption", c, {0.5f, 1}, {0, -252}, {250, 32}), "NEXT: GOLD", 23, kMuted);
    t->textNext = Write(At("Next", c, {0.5f, 1}, {0, -292}, {250, 38}), "0.00", 32, Color::White());

    // The banner of a new best, across the card's top edge.
    RectTransform* banner = At("NewBest", c, {0.5f, 1}, {0, 10}, {264, 58});
    Card(banner, kGold, Color(1, 0.95f, 0.7f));
    banner->transform().SetLocalRotation(engine::math::Euler(0, 0, 4));
    Write(Stretch("Text", banner->transform()), "NEW BEST!", 34, kInk);
    // Hidden by default, so a run without a new best needs nothing undone; the controller reaches
    // the banner through goNewBest.
    banner->gameObject().SetActive(false);
    t->goNewBest = &banner->gameObject();
}

void BuildButtons(TrackCompleteUIController& s, engine::Transform& root) {
    engine::Ref<TrackCompleteUIController> self(&s);
    // Makes one button of the bottom row. The handler copies the Ref and the member pointer,
    // because the arguments are gone once this returns. Columns 310 apart with buttons 276 wide
    // leave gaps of 34.
    auto make = [&](const char* name, float x, const Color& color, const char* label,
                    void (TrackCompleteUIController::*action)()) {
        engine::Button* b = MakeButton(name, root, kCentre, {x, kButtonRow}, {276, 124},
                                       ButtonStyle::Raised(color), label, 44, [self, action] {
                                           if (self) ((*self).*action)();
                                       });
        return b;
    };
    engine::Button* home =
        make("ButtonHome", -310, kSteel, "HOME", &TrackCompleteUIController::BackHome);
    s.homeRectTransform = home->GetComponent<RectTransform>();
    s.homeCanvasGroup = Group(s.homeRectTransform.Get());
    engine::Button* retry =
        make("ButtonRetry", 0, kOrange, "RETRY", &TrackCompleteUIController::Replay);
    s.retryRectTransform = retry->GetComponent<RectTransform>();
    s.retryCanvasGroup = Group(s.retryRectTransform.Get());
    engine::Button* next =
        make("ButtonNextCharacter", 0, kBlue, "NEW CAR", &TrackCompleteUIController::NextCharacter);
    s.nextCharacterRectTransform = next->GetComponent<RectTransform>();
    s.nextCharacterCanvasGroup = Group(s.nextCharacterRectTransform.Get());
    engine::Button* level =
        make("ButtonNextLevel", 310, kGreen, "NEXT  ▶", &TrackCompleteUIController::NextLevel);
    s.nextLevelRectTransform = level->GetComponent<RectTransform>();
    s.nextLevelCanvasGroup = Group(s.nextLevelRectTransform.Get());
    level->gameObject().AddComponent<game::KeyShortcut>();
    // Settles which of the two middle buttons shows, so it has to follow the storing of both.
    s.SetLastChance(true);
}

}  // namespace

TrackCompleteUIController* BuildWinPopup(engine::Transform& canvas) {
    RectTransform* root = Stretch("PopupWin", canvas);
    // Switched off before the controller is added, so that the controller does not wake while its
    // fields are still empty.
    root->gameObject().SetActive(false);
    auto* s = root->gameObject().AddComponent<TrackCompleteUIController>();
    s->background = Backdrop(root->transform(), kDim, "Background");
    BuildTitle(*s, root->transform());
    BuildRewards(*s, root->transform());
    BuildX3(*s, root->transform());
    BuildSideReward(*s, root->transform());
    BuildTimes(root->transform());
    BuildButtons(*s, root->transform());
    // Made last so that it lies over all the buttons, which it could not cover from further down
    // the stack.
    s->blocker = Blocker(root->transform());
    s->imageDuration = 0.5f;
    s->rewardDuration = 0.45f;
    s->x3Duration = 0.45f;
    s->fadeInDuration = 0.35f;
    return s;
}

}  // namespace scenes::screens
