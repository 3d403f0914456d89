/*
 * Runs the win screen: fixes the reward when it is made, brings its parts in one after another,
 * and pays when the player leaves. Awake settles rewardCash and rewardDiamond, and the later
 * payouts copy them. Replay, NextLevel and BackHome share the leaving_ flag, so one of them at
 * most starts a payout, which happens in the first callback handed to the interstitial ad. The x3
 * reward is paid separately, on top of that.
 */
#include "game/session/TrackCompleteUIController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/Balance.h"
#include "game/profile/GameMode.h"
#include "game/profile/UserData.h"
#include "game/profile/Utility.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/session/GameManager.h"

namespace game {
namespace {

constexpr int kMenuScene = 0;
constexpr int kPlayScene = 1;
constexpr int32_t kCashRewardAds = 2000;  // the free-cash offer
// Counted from 0, so this is the fifth ramp level.
constexpr int32_t kLastRampLevelIndex = 4;
constexpr float kDrop = 50;          // title, rewards and x3 block rise from this far below
constexpr float kButtonSlide = 150;  // buttons slide in from this far to the side
constexpr float kButtonTime = 0.45f;
// Added to each button's own delay: the home button's 2 becomes 3.5 seconds.
constexpr float kButtonsAfter = 1.5f;

// Does not check for null, so callers need a loaded profile; Awake tests for one first.
UserData& Profile() {
    return *UserData::current;
}

void LoadAsync(int buildIndex) {
    engine::Engine::Current().scenes().LoadSceneAsync(buildIndex);
}

}  // namespace

// Index 2 pays 500 + 1000 = 1500 on a track and 3000 + 1000 = 4000 on a ramp. Another mode keeps
// the scene's value.
int32_t TrackCompleteUIController::CashFor(int mode, int32_t i, int32_t sceneValue) {
    if (mode == static_cast<int>(GameMode::Track)) return 500 + 500 * i;
    if (mode == static_cast<int>(GameMode::FallBreak)) return 3000 + 500 * i;
    return sceneValue;
}

int32_t TrackCompleteUIController::DiamondFor(int mode, int32_t i, int32_t sceneValue) {
    if (mode == static_cast<int>(GameMode::Track)) return 5 + 5 * i;
    if (mode == static_cast<int>(GameMode::FallBreak)) return 30 + 5 * i;
    return sceneValue;
}

// Whole division drops the remainder, and a score of 0 or less earns nothing.
int32_t TrackCompleteUIController::StuntBonusFor(int32_t score) {
    return score > 0 ? score / kStuntPointsPerCash : 0;
}

void TrackCompleteUIController::Awake() {
    // Taken before SetReward below, which may move the cash block.
    if (cashReward) cashRewardPosition = cashReward->anchoredPosition;
    if (diamondReward) diamondRewardPosition = diamondReward->anchoredPosition;
    // Show turns the background white and fades it to this colour, so the authored one has to be
    // kept first.
    if (background) blockerTargetColor = background->color;
    if (UserData::current) {
        int mode = static_cast<int>(Profile().currentModeSelected);
        int32_t index = Profile().currentTrackSelected;
        rewardCash = CashFor(mode, index, rewardCash);
        rewardDiamond = DiamondFor(mode, index, rewardDiamond);
    }
    // The screen is made once a load, when the win opens it: the run's tricks are all in by
    // then, and the bonus joins the reward exactly once.
    if (GameManager* gm = GameManager::Instance.Get()) stuntScore = gm->stuntScore;
    stuntBonus = StuntBonusFor(stuntScore);
    rewardCash += stuntBonus;
    if (stuntScore > 0)
        engine::Log::Info("Stunt bonus: " + std::to_string(stuntScore) + " points, +" +
                          std::to_string(stuntBonus) + " cash");
    if (textStunt) {
        textStunt->gameObject().SetActive(stuntScore > 0);
        textStunt->text =
            "STUNTS " + std::to_string(stuntScore) + "  +" + std::to_string(stuntBonus);
    }
    SetReward(rewardCash, rewardDiamond);
}

void TrackCompleteUIController::SetReward(int32_t cash, int32_t diamond) {
    if (buttonX3Reward) buttonX3Reward->SetActive(true);
    if (textCashReward) textCashReward->text = Utility::Convert(cash);
    // Widened before tripling, since three times a cash value above 715827882 would overflow 32
    // bits.
    if (textX3Reward) textX3Reward->text = Utility::Convert(static_cast<double>(cash) * 3);
    if (textDiamondReward) textDiamondReward->text = std::to_string(diamond);
    if (diamond > 0) {
        if (cashReward) cashReward->anchoredPosition = cashRewardPosition;
        if (diamondReward) diamondReward->gameObject().SetActive(true);
    } else {
        // Without diamonds the cash block stands alone, so it moves to x 0 and keeps its height.
        if (cashReward) cashReward->anchoredPosition = {0, cashRewardPosition.y};
        if (diamondReward) diamondReward->gameObject().SetActive(false);
    }
}

// The first position seen for a rect is kept for good. Reading it afresh in a later Show could
// catch the rect in mid-move and make that its home.
engine::Vec2 TrackCompleteUIController::AuthoredPosition(engine::RectTransform* rect) {
    auto [it, added] = authored_.try_emplace(rect, rect->anchoredPosition);
    return it->second;
}

// Fades a part in and slides it to its authored place, each with its own delay. Either pointer may
// be null; without a rect there is no move, and `moved` is not called.
void TrackCompleteUIController::Arrive(engine::RectTransform* rect, engine::CanvasGroup* group,
                                       float duration, float fadeDelay, float moveDelay,
                                       engine::Vec2 from, Action moved) {
    if (group) {
        engine::Tweens::Kill(group);
        // Set at once, so the part stays invisible through the delay before its fade.
        group->alpha = 0;
        engine::DOFade(*group, 1, duration).SetEase(engine::Ease::OutCubic).SetDelay(fadeDelay);
    }
    if (!rect) return;
    engine::Vec2 home = AuthoredPosition(rect);
    rect->anchoredPosition = home + from;
    auto move = engine::DOAnchorPos(*rect, home, duration).SetDelay(moveDelay);
    if (moved) move.OnComplete(std::move(moved));
}

void TrackCompleteUIController::Show() {
    BaseUIController::Show();
    if (blocker) blocker->SetActive(true);

    if (x3RectTransform) {
        // Stops the endless turning left from an earlier Show; the scale and rotation are then
        // reset so the block arrives upright.
        engine::Tweens::Kill(&x3RectTransform->gameObject());
        x3RectTransform->transform().SetLocalScale(engine::Vec3(1));
        x3RectTransform->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    }
    if (background) {
        engine::Tweens::Kill(background.Get());
        background->color = engine::Color::White();
        engine::DOColor(*background, blockerTargetColor, fadeInDuration);
    }

    Arrive(imageRectTransform.Get(), imageCanvasGroup.Get(), imageDuration, fadeInDuration,
           fadeInDuration, {0, -kDrop});
    // The rewards begin to rise at 1.0 seconds but fade in only from 1.3, so the start of the move
    // is not seen.
    Arrive(rewardRectTransform.Get(), rewardCanvasGroup.Get(), rewardDuration, 1.3f, 1.0f,
           {0, -kDrop});

    // The move may finish after this controller is gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<TrackCompleteUIController> self(this);
    Arrive(x3RectTransform.Get(), x3CanvasGroup.Get(), x3Duration, 1.7f, 1.3f, {0, -kDrop}, [self] {
        if (!self) return;
        if (auto* x3 = self->x3RectTransform.Get())
            engine::DOLocalRotate(x3->transform(), {0, 0, 10}, self->x3HighlightDuration)
                .SetEase(self->x3HighlightCurve)
                .SetDelay(0.5f)
                .SetLoops(-1, engine::LoopType::Restart);
        // The blocker goes once the x3 block has landed, 1.3 seconds plus x3Duration after Show.
        if (self->blocker) self->blocker->SetActive(false);
    });

    // A direction of -1 brings a button in from the left and 1 from the right. Retry and next
    // character share a delay because SetLastChance shows one in place of the other.
    AnimateButton(sideRewardRectTransform.Get(), sideRewardCanvasGroup.Get(), 0.5f, -1);
    AnimateButton(homeRectTransform.Get(), homeCanvasGroup.Get(), 2, 1);
    if (retryRectTransform && retryRectTransform->gameObject().activeSelf())
        AnimateButton(retryRectTransform.Get(), retryCanvasGroup.Get(), 2.25f, 1);
    if (nextCharacterRectTransform && nextCharacterRectTransform->gameObject().activeSelf())
        AnimateButton(nextCharacterRectTransform.Get(), nextCharacterCanvasGroup.Get(), 2.25f, 1);
    AnimateButton(nextLevelRectTransform.Get(), nextLevelCanvasGroup.Get(), 2.5f, 1);
}

void TrackCompleteUIController::AnimateButton(engine::RectTransform* rect,
                                              engine::CanvasGroup* group, float delay,
                                              float direction) {
    Arrive(rect, group, kButtonTime, delay + kButtonsAfter, delay + kButtonsAfter,
           {direction * kButtonSlide, 0});
}

void TrackCompleteUIController::Hide() {
    BaseUIController::Hide();
    // The turning loops without end, so it has to be stopped here.
    if (x3RectTransform) engine::Tweens::Kill(&x3RectTransform->gameObject());
}

// Call it before Show, which animates only whichever of these two buttons is active at that
// moment.
void TrackCompleteUIController::SetLastChance(bool flag) {
    if (retryRectTransform) retryRectTransform->gameObject().SetActive(flag);
    if (nextCharacterRectTransform) nextCharacterRectTransform->gameObject().SetActive(!flag);
}

void TrackCompleteUIController::X3RewardButtonClicked() {
    engine::Ref<TrackCompleteUIController> self(this);
    // The amounts are copied into the callback, so the reward is paid even if the screen has gone;
    // only the button and labels need `self`.
    AdManager::Instance()->ShowRewardedAd(
        [self, cash = rewardCash, diamond = rewardDiamond] {
            // Widened to 64 bits before tripling. A win of 1500 cash and 15 diamonds pays 4500 and
            // 15 here, then 1500 and 15 on leaving, so the labels read 6000 in cash and 30
            // diamonds.
            Balance::Add(Profile().cash, 3 * int64_t(cash));
            Balance::Add(Profile().diamond, diamond);
            if (!self) return;
            if (self->buttonX3Reward) self->buttonX3Reward->SetActive(false);
            // The labels show what the win pays in all: this and the reward paid on leaving.
            if (self->textCashReward)
                self->textCashReward->text = Utility::Convert(static_cast<double>(cash) * 4);
            if (self->textDiamondReward)
                self->textDiamondReward->text = std::to_string(2 * int64_t(diamond));
        },
        "get_x3_win_reward");
}

// Pays a fixed sum and leaves the win's own reward and the labels untouched.
void TrackCompleteUIController::GetFreeRewards() {
    AdManager::Instance()->ShowRewardedAd([] { Balance::Add(Profile().cash, kCashRewardAds); },
                                          "get_cash_win");
}

// Answers true to the first caller only, so a second press, on the same button or another leaving
// button, neither pays nor loads again.
bool TrackCompleteUIController::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void TrackCompleteUIController::Pay(int32_t cash, int32_t diamond) {
    Balance::Add(Profile().cash, cash);
    Balance::Add(Profile().diamond, diamond);
}

void TrackCompleteUIController::Replay() {
    if (!BeginLeaving()) return;
    // The amounts are taken now so the payout never depends on the screen still existing.
    engine::Ref<TrackCompleteUIController> self(this);
    AdManager::Instance()->ShowInterstitialAd(
        [self, cash = rewardCash, diamond = rewardDiamond] {
            if (self) {
                self->Hide();
                if (self->OnReplay) self->OnReplay();
            }
            // Paid outside the test of `self`, so a vanished screen skips only Hide and OnReplay.
            Pay(cash, diamond);
            LoadingManager::Instance()->ShowLoading();
            LoadAsync(kPlayScene);
        },
        [] { AppEventTracker::PushEvent_Force_Ads("win_replay", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("win_replay", false); });
    AppEventTracker::PushEvent_EntryClick("replay");
    AppEventTracker::PushEvent_ClickButton(Profile().currentTrackSelected + 1,
                                           ButtonName::ReplayClick);
}

void TrackCompleteUIController::NextLevel() {
    if (!BeginLeaving()) return;
    AdManager::Instance()->ShowInterstitialAd(
        [cash = rewardCash, diamond = rewardDiamond] {
            UserData& p = Profile();
            // Moving on from ramp index 4 gives 5, past the last ramp, so the mode turns to Track
            // and the index stays 5.
            p.currentTrackSelected += 1;
            if (p.currentModeSelected == GameMode::FallBreak &&
                p.currentTrackSelected > kLastRampLevelIndex)
                p.currentModeSelected = GameMode::Track;
            Pay(cash, diamond);
            LoadingManager::Instance()->ShowLoading();
            AppEventTracker::PushEvent_EntryClick("next_level");
            // The index has already been raised, so leaving index 2 reports level 4, the one about
            // to load.
            AppEventTracker::PushEvent_ClickButton(p.currentTrackSelected + 1,
                                                   ButtonName::NextLevelClick);
            LoadAsync(kPlayScene);
        },
        [] { AppEventTracker::PushEvent_Force_Ads("win_next_level", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("win_next_level", false); });
}

// Needs no Ref to the screen, as the callback uses only the copied amounts and the profile.
void TrackCompleteUIController::BackHome() {
    if (!BeginLeaving()) return;
    AdManager::Instance()->ShowInterstitialAd(
        [cash = rewardCash, diamond = rewardDiamond] {
            Pay(cash, diamond);
            LoadingManager::Instance()->ShowLoading();
            LoadAsync(kMenuScene);
        },
        [] { AppEventTracker::PushEvent_Force_Ads("win_back_home", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("win_back_home", false); });
    // Sent once the ad call returns, not from within its callback; the chosen level is not changed
    // here.
    AppEventTracker::PushEvent_EntryClick("home_win");
    AppEventTracker::PushEvent_ClickButton(Profile().currentTrackSelected + 1,
                                           ButtonName::HomeWinClick);
}

// Hides the screen without paying or setting leaving_, so the leaving buttons can still pay the
// win afterwards.
void TrackCompleteUIController::NextCharacter() {
    Hide();
    if (OnNextCharacter) OnNextCharacter();
}

}  // namespace game
