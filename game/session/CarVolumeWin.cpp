/*
 * Plays out a win once the player's car enters the target's trigger. The trigger stops the car and
 * reports the result, then delayed calls on the game manager lead to the camera move and effects,
 * and after that to the win screen and the unlocking. Each stage looks up the manager again and
 * gives up if it is gone. The unlocking works on the user data and two callbacks alone, so it does
 * not depend on the scene.
 */
#include "game/session/CarVolumeWin.h"

#include <algorithm>

#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/services/AppEventTracker.h"
#include "game/services/RemoteConfigControl.h"
#include "game/session/Constants.h"
#include "game/session/GameManager.h"
#include "game/session/LandingPlatform.h"
#include "game/session/UIManager.h"

namespace game {

bool CarVolumeWin::UnlockLevel(UserData& user) {
    if (user.currentModeSelected == GameMode::FallBreak) {
        // The unlocked number is a count and the selected track is a zero-based index, so they
        // match only when the newest open level was won: with 5 open, winning index 4 opens the
        // sixth, while winning index 2 again changes nothing. The first test keeps the count from
        // passing the maximum.
        if (user.numTrackFallBreakUnlocked <= Constants::MAX_LEVEL_FALL_BREAK - 1 &&
            user.numTrackFallBreakUnlocked == user.currentTrackSelected + 1) {
            user.numTrackFallBreakUnlocked += 1;
            // Sent after the increase, so the property carries the new count.
            AppEventTracker::PushEventProperty_Level(user.numTrackFallBreakUnlocked,
                                                     GameMode::FallBreak);
            return true;
        }
        return false;
    }
    if (user.currentModeSelected == GameMode::Track &&
        user.numTrackUnlocked <= Constants::MAX_LEVEL_TRACK - 1 &&
        user.numTrackUnlocked == user.currentTrackSelected + 1) {
        user.numTrackUnlocked += 1;
        AppEventTracker::PushEventProperty_Level(user.numTrackUnlocked, GameMode::Track);
        return true;
    }
    return false;
}

WinUnlockResult CarVolumeWin::UnlockAfterWin(UserData& user, const std::function<void()>& showRate,
                                             const std::function<void()>& showUnlockRamp) {
    WinUnlockResult r;
    if (user.currentModeSelected != GameMode::Track) {
        r.unlocked = UnlockLevel(user);
        return r;
    }
    // The same conditions UnlockLevel tests, checked early so that replaying an old level or
    // winning the last one raises no prompt. UnlockLevel below then succeeds as long as showRate
    // leaves the counts alone.
    if (user.numTrackUnlocked > Constants::MAX_LEVEL_TRACK - 1 ||
        user.numTrackUnlocked != user.currentTrackSelected + 1)
        return r;
    // The rating prompt comes first, while the count still names the level just won.
    const auto& levels = RemoteConfigControl::rateLevels;
    // With rate levels 3, 10 and 20, winning the third level (index 2, count still 3) asks for a
    // rating unless the user has already rated.
    r.showRate = !user.rated &&
                 std::find(levels.begin(), levels.end(), user.numTrackUnlocked) != levels.end();
    if (r.showRate && showRate) showRate();
    r.unlocked = UnlockLevel(user);
    // Compared after the unlock, with the raised count: at a setting of 5, winning the fifth level
    // makes the count 6 and the prompt is due. It is due again on later unlocking wins until the
    // fall-break count leaves zero.
    r.showUnlockRamp = RemoteConfigControl::levelUnlock_fallBreak < user.numTrackUnlocked &&
                       user.numTrackFallBreakUnlocked == 0;
    if (r.showUnlockRamp && showUnlockRamp) showUnlockRamp();
    return r;
}

void CarVolumeWin::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    UIManager* ui = UIManager::Instance.Get();
    // A run already lost cannot turn into a win by rolling onto the target.
    if (ui && ui->IsLost()) return;
    if (ui) ui->HideRepairPrompts();
    engine::Transform* p = transform().parent();
    engine::Transform* pp = p ? p->parent() : nullptr;
    // The platform component is looked for two levels up from the trigger; without it the win goes
    // on and only the effect is missing.
    if (pp)
        if (auto* platform = pp->gameObject().GetComponent<LandingPlatform>()) platform->PlayVFX();
    // Won: the car comes to rest on the target rather than rolling on into its rim.
    engine::VehicleSystem::Current().SetPlayerControllable(false);
    engine::VehicleSystem::Current().ParkPlayer();
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    gm->isGameEnd = true;
    engine::Ref<CarVolumeWin> self(this);
    // The wait may outlast this object, so the delayed call checks the reference first.
    gm->DelayDoFunction(kStage2Delay, [self] {
        if (self) self->Stage2();
    });
    const UserData& user = *UserData::current;
    // The index plus one is the level's number as a player counts it, and the time is measured
    // from timeForLastPlay.
    AppEventTracker::PushEvent_Level(user.currentModeSelected, user.currentTrackSelected + 1,
                                     engine::Time::realtimeSinceStartup() - gm->timeForLastPlay,
                                     false, true);
}

void CarVolumeWin::Stage2() {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (gm->chaseCamera) gm->chaseCamera->SetEnabled(false);
    if (engine::Camera* cam = engine::Camera::main())
        engine::DOLocalMove(cam->transform(), engine::Vec3(0, 10, -30), 2);
    auto& vehicles = engine::VehicleSystem::Current();
    vehicles.StopPlayer();
    // The car is parked: its engine falls silent with the fireworks, under the jingle.
    if (engine::CarController* car = vehicles.playerCar()) car->engineRunning = false;
    if (engine::GameObject* car = vehicles.playerObject()) {
        engine::Vec3 at = car->transform().position();
        for (auto* fx : {gm->fxExplosion.Get(), gm->fxSmoke.Get()}) {
            if (!fx) continue;
            // Moved before being switched on, so each effect starts at the car.
            fx->transform().SetPosition(at);
            fx->SetActive(true);
        }
    }
    engine::Ref<CarVolumeWin> self(this);
    gm->DelayDoFunction(kStage3Delay, [self] {
        if (self) self->Stage3();
    });
}

void CarVolumeWin::Stage3() {
    GameManager* gm = GameManager::Instance.Get();
    // The flag is set below once the win screen has been asked for, so a second call shows no
    // second screen and unlocks nothing more.
    if (!gm || gm->isShowWin) return;
    if (engine::PlayerCanvas* canvas = engine::DrivingControls::Current().canvas()) {
        canvas->SetControllerButtonsVisible(false);
        canvas->SetTopButtonsVisible(false);
        canvas->SetGaugesVisible(false);
    }
    UIManager* ui = UIManager::Instance.Get();
    if (ui) ui->ShowWin();
    gm->isShowWin = true;
    // A run played back again unlocks nothing: it was won when it was played.
    if (Replay::active()) return;
    // There may be no UI; the unlocking still runs then, and the callbacks skip their popups.
    engine::Ref<UIManager> hub(ui);
    UnlockAfterWin(
        *UserData::current,
        [hub] {
            if (hub) hub->ShowRatePopup();
        },
        [hub] {
            if (hub) hub->ShowUnlockRampPopup();
        });
}

}  // namespace game
