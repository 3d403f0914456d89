#pragma once
// The shop: three tabs on one horizontally scrolled strip (free rewards, cash bought with
// diamonds, diamond packs), tiles that animate in, and the store-product tiles.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class ShopFrame;
class ToggleButton;
class UIAnimationCanvasGroup;

class ShopUIController : public BaseUIController {
  public:
    struct AspectScalation {
        float aspect = 1;  // width / height
        float scale = 1;
    };
    struct CashPack {
        int price;
        int cash;
        const char* shortMessage;
    };
    static constexpr CashPack kCashPacks[3] = {{80, 4400, "Not enough diamonds!"},
                                               {40, 2000, "Not enough diamonds"},
                                               {400, 21000, "Not enough diamonds"}};
    static constexpr int kFreeDiamonds = 40;

    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<ToggleButton> rewardToggleButton, cashToggleButton, diamondToggleButton;
    std::vector<AspectScalation> scalations;  // ascending by aspect
    std::vector<engine::Ref<ShopFrame>> shopFrames;
    UIAnimationList showAnimations;
    engine::Ref<UIAnimationCanvasGroup> fadeOutAnimation;
    FrameArrival frameArrival{
        .delay = 0.5f, .interval = 0.1f, .duration = 0.3f, .fromScale = 1.15f, .offset = {0, -40}};
    float scrollSizeDeltaCanvasSize = 0;
    float contentScale = 1;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void ClickReward();
    void ClickCash();
    void ClickDiamond();
    void GetFreeRewards();
    void PurchaseCash1() { PurchaseCash(0); }
    void PurchaseCash2() { PurchaseCash(1); }
    void PurchaseCash3() { PurchaseCash(2); }
    void PurchaseDiamond1() { GrantDiamonds(350); }
    void PurchaseDiamond2() { GrantDiamonds(100); }
    void PurchaseDiamond3() { GrantDiamonds(2000); }
    void RemoveAds();

    // The strip scale for a screen aspect: the blend of the two entries around it.
    static float ScaleForAspect(const std::vector<AspectScalation>& table, float aspect);
    void ApplyStripScale(float screenWidth, float screenHeight);

  private:
    void PurchaseCash(int pack);
    void GrantDiamonds(int amount);
    void SelectTab(int tab);
    void Close();
};

}  // namespace game
