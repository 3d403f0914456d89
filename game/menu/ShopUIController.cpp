/*
 * Runs the shop screen: its opening and closing, the three tabs over one sliding strip, and the
 * purchases. Awake scales the strip to the screen and works out how far it can travel, and
 * SelectTab later turns that distance into positions. Purchases and rewards change the shared
 * profile first and then ask the main menu, if there is one, to redraw its balance labels.
 */
#include "game/menu/ShopUIController.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/IAPPack.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShopFrame.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace game {

namespace {

UserData& Profile() {
    if (!UserData::current) UserData::Load(false);
    return *UserData::current;
}

void RefreshBalances() {
    if (MainMenuManager* menu = MainMenuManager::Instance) {
        menu->SetCashUI();
        menu->SetDiamondUI();
    }
}

}  // namespace

// Interpolates a scale from a table that must be sorted by rising aspect. It takes the last entry
// not above r and the one after it: with 1.5 giving 0.8 and 2.0 giving 1.0, r = 1.75 gives 0.9.
// Outside the table both ends are the same entry, so its scale is used, and an empty table gives
// 1.
float ShopUIController::ScaleForAspect(const std::vector<AspectScalation>& table, float r) {
    if (table.empty()) return 1;
    int k = -1;
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].aspect <= r) k = i;
    int j;
    if (k < 0) {
        k = 0;
        j = 0;
    } else {
        j = k == int(table.size()) - 1 ? k : k + 1;
    }
    float t = engine::math::InverseLerp(table[k].aspect, table[j].aspect, r);
    return engine::math::Lerp(table[k].scale, table[j].scale, t);
}

void ShopUIController::ApplyStripScale(float width, float height) {
    contentScale = ScaleForAspect(scalations, height > 0 ? width / height : 1);
    engine::RectTransform* strip = scrollContent.Get();
    if (!strip) return;
    strip->transform().SetLocalScale(engine::Vec3(contentScale, contentScale, 1));
    float canvasWidth = canvasRectTransform ? canvasRectTransform->sizeDelta.x : 0;
    // This is how much of the scaled strip does not fit the canvas. A strip of 3000 at scale 0.8
    // on a canvas of 1920 leaves 480 to slide.
    scrollSizeDeltaCanvasSize = std::fabs(strip->sizeDelta.x * contentScale - canvasWidth);
}

void ShopUIController::Awake() {
    InitializeAll(showAnimations);
    ApplyStripScale(float(engine::Screen::width), float(engine::Screen::height));
}

void ShopUIController::Show() {
    if (scrollContent) {
        // A slide left over from the last visit would move the strip away from the start again.
        engine::Tweens::Kill(scrollContent.Get());
        scrollContent->anchoredPosition = engine::Vec2(0);
    }
    SetActive(true);
    // An earlier Close may have left the group faded out.
    if (fadeOutAnimation && fadeOutAnimation->canvasGroup) fadeOutAnimation->canvasGroup->alpha = 1;
    RunOnShow();
    Block(showBlockDuration);
    PlayAll(showAnimations);

    for (auto& ref : shopFrames)
        if (ShopFrame* f = ref.Get())
            frameArrival.Play(f->transform(), f->canvasGroup.Get(), f->rectTransform.Get(),
                              float(f->delay));
    // Set directly, without SelectTab, because the strip already stands at the first tab and needs
    // no slide.
    if (rewardToggleButton) rewardToggleButton->SetSelected(true);
    if (cashToggleButton) cashToggleButton->SetSelected(false);
    if (diamondToggleButton) diamondToggleButton->SetSelected(false);
}

void ShopUIController::Close() {
    RunOnHide();
    Block(hideBlockDuration);
    UIAnimationCanvasGroup* fade = fadeOutAnimation.Get();
    engine::CanvasGroup* group = fade ? fade->canvasGroup.Get() : nullptr;
    // With nothing to fade, the shop is switched off at once.
    if (!group) {
        SetActive(false);
        return;
    }
    group->interactable = true;
    // Either object may be destroyed while the fade runs, so the callback checks both.
    engine::Ref<ShopUIController> self(this);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    fade->PlayTween().OnComplete([self, groupRef] {
        if (self) self->SetActive(false);
        if (groupRef) groupRef->interactable = true;
    });
}

// The ad is skipped only when both conditions hold: a first-session player whose levelTrack has
// reached 2 does get one. In that case the shop closes from the ad's callback.
void ShopUIController::Hide() {
    const UserData& profile = Profile();
    if (profile.session <= 1 && profile.levelTrack < 2) {
        Close();  // no ad for a brand-new player
        return;
    }
    engine::Ref<ShopUIController> self(this);
    AdManager::Instance()->ShowInterstitialAd(
        [self] {
            if (self) self->Close();
        },
        [] { AppEventTracker::PushEvent_Force_Ads("exit_shop", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("exit_shop", false); });
}

void ShopUIController::SelectTab(int tab) {
    if (rewardToggleButton) rewardToggleButton->SetSelected(tab == 0);
    if (cashToggleButton) cashToggleButton->SetSelected(tab == 1);
    if (diamondToggleButton) diamondToggleButton->SetSelected(tab == 2);
    engine::RectTransform* strip = scrollContent.Get();
    if (!strip) return;
    engine::Tweens::Kill(strip);
    // The middle tab sits at half the travel and the last at the full travel: with 480 to slide,
    // the stops are 0, -240 and -480.
    float x = tab == 0   ? 0
              : tab == 1 ? -0.5f * scrollSizeDeltaCanvasSize
                         : -scrollSizeDeltaCanvasSize;
    engine::DOAnchorPosX(*strip, x, 0.25f);
}

void ShopUIController::ClickReward() {
    SelectTab(0);
}
void ShopUIController::ClickCash() {
    SelectTab(1);
}
void ShopUIController::ClickDiamond() {
    SelectTab(2);
}

void ShopUIController::GetFreeRewards() {
    AdManager::Instance()->ShowRewardedAd(
        [] {
            Balance::Add(Profile().diamond, kFreeDiamonds);
            if (MainMenuManager::Instance) MainMenuManager::Instance->SetDiamondUI();
        },
        "free_rewards_shop");
}

// Trades diamonds for cash. pack must be a valid index into kCashPacks. Cash is added only after
// Spend has accepted the price; otherwise the player sees the pack's message.
void ShopUIController::PurchaseCash(int pack) {
    const CashPack& p = kCashPacks[pack];
    if (pack == 0) engine::Log::Info("PurchaseCash1");
    UserData& profile = Profile();
    if (!Balance::Spend(profile.diamond, p.price)) {
        if (MainMenuManager::Instance) MainMenuManager::Instance->ShowMessage(p.shortMessage);
        return;
    }
    Balance::Add(profile.cash, p.cash);
    RefreshBalances();
}

void ShopUIController::GrantDiamonds(int amount) {
    Balance::Add(Profile().diamond, amount);
    if (MainMenuManager::Instance) MainMenuManager::Instance->SetDiamondUI();
}

void ShopUIController::RemoveAds() {
    // The flag is stored before the tiles are asked to update, so they can already find it set.
    Profile().adsData.removedAds = true;
    AdManager::Instance()->SetBannerVisibility(false);
    // The tile shows it is bought at once, not only in the next menu.
    for (RemoveAdsIAPPack* tile : engine::FindObjectsByType<RemoveAdsIAPPack>(true))
        tile->UpdateState();
}

}  // namespace game
