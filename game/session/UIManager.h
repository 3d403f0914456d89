#pragma once
// The play scene's hub of popups: the win, lose, intro, rating and mode-unlock popups and the
// two repair prompts; it implements the lose popup's buttons, the repair button and the
// intro's skip button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelIntro;
class RateGamePopup;
class UnlockRampModePopup;

class UIManager : public engine::Component {
  public:
    static inline engine::Ref<UIManager> Instance;

    engine::Ref<engine::GameObject> popupWin;  // carries TrackCompleteUIController
    engine::Ref<engine::GameObject> popupLose;
    engine::Ref<engine::GameObject> popupIntro;
    engine::Ref<RateGamePopup> popupRate;
    engine::Ref<UnlockRampModePopup> popupUnlockNewMode;
    engine::Ref<engine::GameObject> tutRepair;
    engine::Ref<engine::GameObject> notiRepair;

    void Start() override;
    void OnDestroy() override;

    // Lose popup.
    void OnClickRetry();
    void OnBackHome();
    void OnSkipLevel();
    // Repair notice.
    void OnClickRepairCar();
    // Intro overlay.
    void OnSkipIntro();

    // The car lost a wheel: show the repair prompts unless the level is lost or won.
    void ShowRepairPrompts();
    // Hides tutRepair and notiRepair where active.
    void HideRepairPrompts();
    // The car has left the course: the level is lost from this moment. Its popup opens a
    // moment later, so that the end of the fall shows undimmed: kAfterSplash after the car
    // drops into the sea, and at the latest kLoseScreenLatest after the loss.
    void Lose();
    static constexpr float kAfterSplash = 0.7f;
    static constexpr float kLoseScreenLatest = 2.6f;
    // The level is lost (its popup open or on its way).
    bool IsLost() const;
    // The lose popup is open.
    bool IsLoseShown() const;
    // The win flow's screens: the level-complete screen and the two prompts over it.
    void ShowWin();
    void ShowRatePopup();
    void ShowUnlockRampPopup();

  private:
    engine::Routine OpenLoseScreen();
    engine::Ref<LevelIntro> levelIntro;
    bool lost_ = false;
};

}  // namespace game
