#pragma once
// The seven-day reward calendar. Day n is the n-th claim, not a date: a missed day neither
// resets nor skips the calendar. A claim can be doubled by watching a rewarded ad.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DailyBonusFrame;
struct TempData;
class UIAnimationCanvasGroup;

class DailyRewardPopup : public BaseUIController {
  public:
    static constexpr int kCarDay4Index = 9;
    static constexpr int kCarDay7Index = 12;
    static constexpr int kDays = 7;

    // A calendar day is left to claim today: claiming is open, and the seven days are not all
    // taken (after the last one there is nothing to pay, so nothing is offered).
    static bool HasRewardToday(const TempData& temp);

    // The doubling button: child 2 is the cash group, child 3 the diamond group, each with its
    // amount text as child 0.
    engine::Ref<engine::Transform> buttonOffer;
    engine::Ref<engine::Transform> buttonOfferHand;
    engine::Ref<engine::Transform> buttonClaim;
    engine::Ref<engine::GameObject> dailyRewardButtonWarningObject;
    std::vector<engine::Ref<DailyBonusFrame>> frames;  // day 1 first
    engine::AnimationCurve buttonOfferHighlightCurve =
        engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float buttonOfferHighlightDuration = 1.4f;
    UIAnimationList showAnimations;
    engine::Ref<UIAnimationCanvasGroup> fadeOutAnimation;
    FrameArrival frameArrival{.delay = 0.25f,
                              .interval = 0.05f,
                              .duration = 0.4f,
                              .fromScale = 1.15f,
                              .offset = {15, 60}};
    int carIndex = 0;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void ReceiveReward(int multiplier);
    void GetRewards(int day, int& cash, int& diamond, std::string& carId);
    void UpdateState();

  private:
    void Grant(int multiplier);
};

}  // namespace game
