#pragma once
// The play scene's hub of popups: the win, lose, intro, rating and mode-unlock popups and the
// two repair prompts; it implements the lose popup's buttons, the repair button and the
// intro's skip button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
    bool IsLoseShown() const;
    // The win flow's screens: the level-complete screen and the two prompts over it.
    void ShowWin();
    void ShowRatePopup();
    void ShowUnlockRampPopup();

  private:
    engine::Ref<LevelIntro> levelIntro;
};

}  // namespace game
