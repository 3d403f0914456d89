/*
 * Declares the level lost when the player's car enters, and reports the loss with the time since
 * play began. The lost state is kept by UIManager, so separate volumes share it.
 */
#include "game/session/OutZoneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/profile/UserData.h"
#include "game/services/AppEventTracker.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"

namespace game {

void OutZoneController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    GameManager* gm = GameManager::Instance.Get();
    // A car that falls after its win keeps the win.
    if (gm && gm->isShowWin) return;
    bool alreadyLost = false;
    if (UIManager* ui = UIManager::Instance.Get()) {
        // Read before Lose, so the answer speaks of earlier falls and not this one.
        alreadyLost = ui->IsLost();
        ui->Lose();
    }
    // One fall is one lost level: the next volume the car falls through reports nothing more.
    if (alreadyLost || !UserData::current) return;
    const UserData& user = *UserData::current;
    float since = engine::Time::realtimeSinceStartup() - (gm ? gm->timeForLastPlay : 0);
    AppEventTracker::PushEvent_Level(user.currentModeSelected, user.currentTrackSelected + 1, since,
                                     false, false);
}

}  // namespace game
