/*
 * Switches a screen's object on or off first and runs its one-shot callback after that, while a
 * separate timer tween lowers the input cover that Block raises.
 */
#include "game/ui/BaseUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIInputBlocker.h"

namespace game {
namespace {

void RunOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto call = std::move(slot);
    // A moved-from std::function is in an unspecified state, so the slot is emptied explicitly,
    // and before the call, which may fill it again.
    slot = nullptr;
    call();
}

}  // namespace

bool BaseUIController::IsActive() const {
    return gameObject().activeSelf();
}

void BaseUIController::Show() {
    gameObject().SetActive(true);
    RunOnShow();
}

void BaseUIController::Hide() {
    gameObject().SetActive(false);
    RunOnHide();
}

void BaseUIController::SetActive(bool flag) {
    gameObject().SetActive(flag);
}

void BaseUIController::RunOnShow() {
    RunOnce(OnShow);
}

void BaseUIController::RunOnHide() {
    RunOnce(OnHide);
}

void BaseUIController::Block(float duration) {
    // Written as a negation so that NaN is turned away along with zero and negative durations.
    if (!(duration > 0)) return;
    engine::GameObject* cover = blocker.Get();
    if (!cover) return;
    if (!cover->GetComponent<UIInputBlocker>()) cover->AddComponent<UIInputBlocker>();
    cover->SetActive(true);
    // The tween only keeps time; it targets the blocker so it ends with it.
    engine::Ref<engine::GameObject> lower(cover);
    engine::Tweens::To([duration] { return duration; }, [](float) {}, 0.0f, duration)
        .SetTarget(cover)
        .OnComplete([lower] {
            if (lower) lower->SetActive(false);
        });
}

}  // namespace game
