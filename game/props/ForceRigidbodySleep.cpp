/*
 * Start loads the counter, and each physics step spends one; counting through zero makes 20 last
 * 21 steps.
 */
#include "game/props/ForceRigidbodySleep.h"

namespace game {

void ForceRigidbodySleep::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    counter_ = sleepFrame;
}

void ForceRigidbodySleep::FixedUpdate() {
    if (counter_ < 0 || !body_) return;
    body_->Sleep();
    --counter_;
}

}  // namespace game
