#pragma once
// The level-complete screen: works out the level's cash and diamonds, arrives in stages (title,
// rewards, the x3 offer with its wiggle, then the buttons), offers the tripled and the free-cash
// rewarded ads, and pays the reward when the player leaves through replay, next level or home.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/ui/BaseUIController.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TrackCompleteUIController : public BaseUIController {
  public:
    using Action = std::function<void()>;

    engine::Ref<engine::RectTransform> cashReward;
    engine::Ref<engine::RectTransform> diamondReward;
    int32_t rewardCash = 0;
    int32_t rewardDiamond = 0;
    engine::Ref<engine::Text> textCashReward;
    engine::Ref<engine::Text> textDiamondReward;
    engine::Ref<engine::Text> textX3Reward;
    engine::Ref<engine::GameObject> buttonX3Reward;
    // The run's stunt score and the cash it adds to the reward ("STUNTS 620  +124"), shown only
    // when tricks were landed.
    engine::Ref<engine::Text> textStunt;
    int32_t stuntScore = 0;
    int32_t stuntBonus = 0;
    Action OnX3RewardSucceeded;  // declared for scene bindings; nothing runs it

    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> imageRectTransform;
    engine::Ref<engine::CanvasGroup> imageCanvasGroup;
    float imageDuration = 0.5f;
    engine::Ref<engine::RectTransform> rewardRectTransform;
    engine::Ref<engine::CanvasGroup> rewardCanvasGroup;
    float rewardDuration = 0.5f;
    engine::Ref<engine::RectTransform> x3RectTransform;
    engine::Ref<engine::CanvasGroup> x3CanvasGroup;
    float x3Duration = 0.5f;
    engine::AnimationCurve x3HighlightCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve x3ScaleCurve;  // declared; not used
    float x3HighlightDuration = 1;
    engine::Ref<engine::RectTransform> sideRewardRectTransform;
    engine::Ref<engine::CanvasGroup> sideRewardCanvasGroup;
    engine::Ref<engine::RectTransform> homeRectTransform;
    engine::Ref<engine::CanvasGroup> homeCanvasGroup;
    engine::Ref<engine::RectTransform> nextCharacterRectTransform;
    engine::Ref<engine::CanvasGroup> nextCharacterCanvasGroup;
    engine::Ref<engine::RectTransform> retryRectTransform;
    engine::Ref<engine::CanvasGroup> retryCanvasGroup;
    engine::Ref<engine::RectTransform> nextLevelRectTransform;
    engine::Ref<engine::CanvasGroup> nextLevelCanvasGroup;
    float fadeInDuration = 0.35f;

    Action OnNextCharacter;
    Action OnNextLevel;  // declared; nothing runs it
    Action OnBackHome;   // declared; nothing runs it
    Action OnReplay;

    void Awake() override;
    void Show() override;
    void Hide() override;

    void SetReward(int32_t cash, int32_t diamond);
    void SetLastChance(bool flag);

    void X3RewardButtonClicked();
    void GetFreeRewards();
    void Replay();
    void NextLevel();
    void BackHome();
    void NextCharacter();

    // The amounts of one win, by mode and zero-based level index.
    static int32_t CashFor(int mode, int32_t levelIndex, int32_t sceneValue);
    static int32_t DiamondFor(int mode, int32_t levelIndex, int32_t sceneValue);
    // Cash for a run's stunt score: one for every kStuntPointsPerCash points. It joins the
    // level's cash reward, so it is paid, and tripled, with it.
    static constexpr int32_t kStuntPointsPerCash = 5;
    static int32_t StuntBonusFor(int32_t stuntScore);

    // True once an exit has been taken: the screen pays and loads only once, however often its
    // exits are tapped before the next scene arrives.
    bool HasLeft() const { return leaving_; }

  private:
    void AnimateButton(engine::RectTransform* rectTransform, engine::CanvasGroup* canvasGroup,
                       float delay, float direction);
    // Fades a group in and slides its element up from `drop` units lower.
    void Arrive(engine::RectTransform* rect, engine::CanvasGroup* group, float duration,
                float fadeDelay, float moveDelay, engine::Vec2 from, Action moved = {});
    // The element's authored position: the one it had the first time the screen used it, so a
    // second Show during the arrival does not start from a displaced place.
    engine::Vec2 AuthoredPosition(engine::RectTransform* rect);
    bool BeginLeaving();
    static void Pay(int32_t cash, int32_t diamond);

    engine::Vec2 cashRewardPosition{0};
    engine::Vec2 diamondRewardPosition{0};
    engine::Color blockerTargetColor = engine::Color::White();
    std::map<const engine::RectTransform*, engine::Vec2> authored_;
    bool leaving_ = false;
};

}  // namespace game
