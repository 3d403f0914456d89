/*
 * Runs the daily reward calendar from display to payout. Show refreshes the tiles, plays the
 * entrance and labels the doubling button with twice the next amount. ReceiveReward pays through
 * Grant, either directly or when a rewarded ad calls back. Grant works the reward out again from
 * the profile, credits it, records the claim and calls Hide, which closes the popup from an ad
 * callback. The steps share receiveRewardIndex, the zero-based tile of the last claim.
 */
#include "game/menu/DailyRewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyBonusFrame.h"
#include "game/menu/GarageController.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace game {

namespace {

UserData& Profile() {
    if (!UserData::current) UserData::Load(false);
    return *UserData::current;
}

void ShowPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

engine::Text* AmountText(engine::Transform* group) {
    if (!group || group->childCount() < 1) return nullptr;
    return group->GetChild(0)->gameObject().GetComponent<engine::Text>();
}

}  // namespace

// An index of 5 still leaves the seventh tile to claim, while 6 equals kDays - 1 and means the
// calendar is used up.
bool DailyRewardPopup::HasRewardToday(const TempData& temp) {
    return temp.IsDailyRewardAvailable() && temp.receiveRewardIndex < kDays - 1;
}

void DailyRewardPopup::Awake() {
    InitializeAll(showAnimations);
}

// Days count from 1, so callers pass receiveRewardIndex + 2: one step to the next tile and one
// from zero-based to one-based. With an index of 2, day 4 is due. The outputs are cleared first,
// so a day outside 1 to 7 yields nothing. Car days also write the member carIndex, so this is not
// a pure lookup.
void DailyRewardPopup::GetRewards(int day, int& cash, int& diamond, std::string& carId) {
    cash = 0;
    diamond = 0;
    carId.clear();
    switch (day) {
        case 1:
            cash = 1000;
            break;
        case 2:
            diamond = 50;
            break;
        case 3:
            cash = 2500;
            break;
        case 4:
            diamond = 100;
            carId = "Camacho";
            carIndex = kCarDay4Index;
            break;
        case 5:
            cash = 5000;
            break;
        case 6:
            diamond = 150;
            break;
        case 7:
            diamond = 150;
            carId = "Assyri";
            carIndex = kCarDay7Index;
            break;
        default:
            break;
    }
}

void DailyRewardPopup::UpdateState() {
    const TempData& temp = Profile().tempData;
    bool available = HasRewardToday(temp);
    for (int b = 0; b < int(frames.size()); ++b) {
        DailyBonusFrame* f = frames[b].Get();
        if (!f) continue;
        // With an index of 2, tiles 0 to 2 are ticked and tile 3 gets the marker, provided a claim
        // is open.
        f->SetChecked(b <= temp.receiveRewardIndex);
        f->SetSelected(available && b == temp.receiveRewardIndex + 1);
    }
}

void DailyRewardPopup::Show() {
    SetActive(true);
    UpdateState();
    // An earlier Hide faded this same group out, so it has to be made opaque again before the
    // entrance plays.
    if (fadeOutAnimation && fadeOutAnimation->canvasGroup) fadeOutAnimation->canvasGroup->alpha = 1;
    RunOnShow();
    Block(showBlockDuration);
    PlayAll(showAnimations);

    for (int i = 0; i < int(frames.size()); ++i)
        if (DailyBonusFrame* f = frames[i].Get())
            frameArrival.Play(f->transform(), f->canvasGroup.Get(), f->rectTransform.Get(), i);

    // With nothing left to claim the popup still opens as a plain calendar, without its buttons.
    if (!HasRewardToday(Profile().tempData)) {
        ShowPart(buttonClaim.Get(), false);
        ShowPart(buttonOffer.Get(), false);
        ShowPart(buttonOfferHand.Get(), false);
        return;
    }
    ShowPart(buttonClaim.Get(), true);
    ShowPart(buttonOffer.Get(), true);
    ShowPart(buttonOfferHand.Get(), true);
    int cash = 0, diamond = 0;
    std::string carId;
    GetRewards(Profile().tempData.receiveRewardIndex + 2, cash, diamond, carId);
    engine::Log::Info(std::to_string(cash) + " " + std::to_string(diamond) + " " + carId);

    engine::Transform* offer = buttonOffer.Get();
    if (!offer) return;
    engine::Transform* cashGroup = offer->childCount() > 2 ? offer->GetChild(2) : nullptr;
    engine::Transform* diamondGroup = offer->childCount() > 3 ? offer->GetChild(3) : nullptr;
    // Only one amount fits the button, and cash takes precedence. Day 4 has no cash, so the
    // diamond group shows 100 * 2 = 200.
    bool showCash = cash > 0;
    ShowPart(cashGroup, showCash);
    ShowPart(diamondGroup, !showCash);
    if (engine::Text* t = AmountText(showCash ? cashGroup : diamondGroup))
        t->text = std::to_string((showCash ? cash : diamond) * 2);

    // The highlight loops without end, so one left from an earlier Show is stopped and the button
    // set upright before a new one starts.
    engine::Tweens::Kill(offer);
    offer->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    engine::DOLocalRotate(*offer, engine::Vec3(0, 0, 10), buttonOfferHighlightDuration)
        .SetEase(buttonOfferHighlightCurve)
        .SetDelay(0.75f)
        .SetLoops(-1);
}

// A multiplier of 1 pays at once; a larger one pays only from the rewarded ad's callback, by which
// time the popup may be gone, hence the Ref.
void DailyRewardPopup::ReceiveReward(int multiplier) {
    if (multiplier > 1) {
        engine::Ref<DailyRewardPopup> self(this);
        AdManager::Instance()->ShowRewardedAd(
            [self, multiplier] {
                if (self) self->Grant(multiplier);
            },
            "x2_daily_reward");
        return;
    }
    Grant(multiplier);
}

void DailyRewardPopup::Grant(int multiplier) {
    UserData& profile = Profile();
    // One claim a day: a second press while the popup fades out, or a doubling ad that pays
    // out after a plain claim, must not pay the next calendar day too.
    if (!HasRewardToday(profile.tempData)) return;
    int cash = 0, diamond = 0;
    std::string carId;
    GetRewards(profile.tempData.receiveRewardIndex + 2, cash, diamond, carId);
    // Widened before multiplying, so the product is formed in 64 bits.
    Balance::Add(profile.cash, int64_t(cash) * multiplier);
    Balance::Add(profile.diamond, int64_t(diamond) * multiplier);
    if (!carId.empty()) profile.carData.AddCar(carId);  // a car is never doubled
    if (MainMenuManager* menu = MainMenuManager::Instance) {
        menu->SetCashUI();
        menu->SetDiamondUI();
    }
    if (GarageController* garage = GarageController::Instance.Get())
        garage->UnlockCarExternal(carIndex);
    // The claim is recorded after the reward was read from the old index and before Hide, whose
    // warning badge depends on the new state.
    profile.tempData.OnReceiveDailyReward();
    Hide();
}

void DailyRewardPopup::Hide() {
    engine::Log::Info("Hide popup");
    if (dailyRewardButtonWarningObject)
        dailyRewardButtonWarningObject->SetActive(HasRewardToday(Profile().tempData));
    // The ad and the fade both finish later, so their callbacks hold Refs and test them instead of
    // relying on the popup still existing.
    engine::Ref<DailyRewardPopup> self(this);
    AdManager::Instance()->ShowInterstitialAd(
        [self] {
            DailyRewardPopup* p = self.Get();
            if (!p) return;
            p->RunOnHide();
            p->Block(p->hideBlockDuration);
            UIAnimationCanvasGroup* fade = p->fadeOutAnimation.Get();
            engine::CanvasGroup* group = fade ? fade->canvasGroup.Get() : nullptr;
            // Without a fade there is no OnComplete to switch the popup off, so it is done here.
            if (!fade || !group) {
                p->SetActive(false);
                return;
            }
            group->interactable = true;
            engine::Ref<engine::CanvasGroup> groupRef(group);
            fade->PlayTween().OnComplete([self, groupRef] {
                if (self) self->SetActive(false);
                if (groupRef) groupRef->interactable = true;
            });
        },
        [] { AppEventTracker::PushEvent_Force_Ads("exit_dailybonus", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("exit_dailybonus", false); });
}

}  // namespace game
