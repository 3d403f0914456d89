#include "game/session/UIManager.h"

#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/cameras/LevelIntro.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/CourseProgress.h"
#include "game/session/GameManager.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackLevel.h"
#include "game/session/UnlockRampModePopup.h"
#include "game/ui/BaseUIController.h"

namespace game {
namespace {

void LoadAsync(int buildIndex) {
    engine::Engine::Current().scenes().LoadSceneAsync(buildIndex);
}

bool Active(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeSelf();
}

}  // namespace

void UIManager::Start() {
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

bool UIManager::IsLoseShown() const {
    return Active(popupLose);
}

bool UIManager::IsLost() const {
    return lost_ || IsLoseShown();
}

void UIManager::Lose() {
    HideRepairPrompts();
    if (IsLost()) return;
    lost_ = true;
    // The fall plays out: its RESET would put the car back on a level that is lost.
    if (engine::PlayerCanvas* canvas = engine::DrivingControls::Current().canvas())
        canvas->SetTopButtonsVisible(false);
    StartCoroutine(OpenLoseScreen());
}

engine::Routine UIManager::OpenLoseScreen() {
    float sea = -1e9f;
    if (auto* level = engine::FindFirstObjectByType<TrackLevel>(); level && level->ocean)
        sea = level->ocean->position().y;
    float waited = 0, sinceSplash = -1;
    while (lost_ && waited < kLoseScreenLatest && sinceSplash < kAfterSplash) {
        co_await engine::NextFrame();
        const float dt = engine::Time::deltaTime();
        waited += dt;
        if (sinceSplash >= 0) {
            sinceSplash += dt;
        } else if (engine::GameObject* car = engine::VehicleSystem::Current().playerObject();
                   car && car->transform().position().y < sea) {
            sinceSplash = 0;
        }
    }
    // Not over the level-complete screen, should it have opened in the meantime, nor in a
    // run played back (its viewer has an end panel of its own).
    GameManager* gm = GameManager::Instance.Get();
    if (lost_ && popupLose && !(gm && gm->isShowWin) && !Replay::active())
        popupLose->SetActive(true);
}

void UIManager::HideRepairPrompts() {
    if (Active(notiRepair)) notiRepair->SetActive(false);
    if (Active(tutRepair)) tutRepair->SetActive(false);
}

void UIManager::ShowRepairPrompts() {
    GameManager* gm = GameManager::Instance.Get();
    // From the win volume on the level is won: no prompt goes over the celebration.
    bool won = gm && (gm->isShowWin || gm->isGameEnd);
    if (IsLost() || won) return;
    if (tutRepair && !tutRepair->activeSelf()) tutRepair->SetActive(true);
    if (notiRepair && !notiRepair->activeSelf()) notiRepair->SetActive(true);
}

void UIManager::ShowWin() {
    if (!popupWin) return;
    // The level-complete screen opens through its own Show (its staged arrival); a plain
    // panel is simply switched on.
    if (auto* screen = popupWin->GetComponent<BaseUIController>())
        screen->Show();
    else
        popupWin->SetActive(true);
}

void UIManager::ShowRatePopup() {
    if (popupRate) popupRate->Show();
}

void UIManager::ShowUnlockRampPopup() {
    if (popupUnlockNewMode) popupUnlockNewMode->Show();
}

void UIManager::OnClickRetry() {
    AdManager::Instance()->ShowInterstitialAd(
        [] { LoadAsync(1); }, [] { AppEventTracker::PushEvent_Force_Ads("lose_retry", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("lose_retry", false); });
    AppEventTracker::PushEvent_EntryClick("retry");
    AppEventTracker::PushEvent_ClickButton(UserData::current->currentTrackSelected + 1,
                                           ButtonName::RetryClick);
}

void UIManager::OnBackHome() {
    AdManager::Instance()->ShowInterstitialAd(
        [] { LoadAsync(0); }, [] { AppEventTracker::PushEvent_Force_Ads("lose_back_home", true); },
        [] { AppEventTracker::PushEvent_Force_Ads("lose_back_home", false); });
    AppEventTracker::PushEvent_EntryClick("home_lose");
    AppEventTracker::PushEvent_ClickButton(UserData::current->currentTrackSelected + 1,
                                           ButtonName::HomeLoseClick);
}

void UIManager::OnSkipLevel() {
    AdManager::Instance()->ShowRewardedAd(
        [] {
            UserData& user = *UserData::current;
            CarVolumeWin::UnlockLevel(user);
            user.currentTrackSelected += 1;
            if (user.currentModeSelected == GameMode::FallBreak && user.currentTrackSelected > 4)
                user.currentModeSelected = GameMode::Track;
            LoadAsync(1);
        },
        "skip_level");
}

void UIManager::OnClickRepairCar() {
    engine::Ref<UIManager> self(this);
    AdManager::Instance()->ShowRewardedAd(
        [self] {
            engine::VehicleSystem::Current().RepairPlayer();
            if (!self) return;
            self->HideRepairPrompts();
            // Bought from the lose popup it is the usual continue: the car goes back on the
            // course at its last safe point and the level is no longer lost.
            if (self->IsLost()) {
                if (CourseProgress* progress = CourseProgress::Instance.Get())
                    progress->ResetToCourse();
                self->lost_ = false;
                self->popupLose->SetActive(false);
                if (engine::PlayerCanvas* canvas = engine::DrivingControls::Current().canvas())
                    canvas->SetTopButtonsVisible(true);
            }
        },
        "repair_car");
}

void UIManager::OnSkipIntro() {
    levelIntro = engine::FindFirstObjectByType<LevelIntro>();
    if (popupIntro) popupIntro->SetActive(false);
    if (levelIntro) levelIntro->Skip();
}

}  // namespace game
