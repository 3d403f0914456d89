/*
 * Keeps a tween's clock and turns it into loops, callbacks and completion. Advance adds frame time
 * and calls Render, while a parent sequence calls Render directly with a position of its choosing.
 * Render captures the start values once through Startup, then hands the derived class a loop
 * number and a local time. Any callback may kill the tween, so killed is checked again before
 * going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"

namespace engine {

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    targetLife_ = target ? target->GetLifeline() : nullptr;
    const auto* component = dynamic_cast<const Component*>(target);
    targetOwner_ = component ? &component->gameObject() : nullptr;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::FullLength() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

float TweenCore::Eased(float t) const {
    return curve ? curve->Evaluate(t) : EaseValue(ease, t);
}

void TweenCore::Advance(float dt) {
    if (killed || !playing || complete) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    Render(position + dt, true);
}

void TweenCore::Render(double pos, bool callbacks) {
    if (killed) return;
    const double full = FullLength();
    pos = std::clamp(pos, 0.0, full);
    position = pos;
    double elapsed = pos - delay;
    if (elapsed < 0) {
        if (!started) return;
        elapsed = 0;  // a sequence rewinding through the delay shows the start
    }
    if (!started) {
        started = true;
        Startup();
        if (callbacks && onStart) {
            onStart();
            if (killed) return;
        }
    }

    const bool reachedEnd = !Endless() && pos >= full;
    const int lastLoop = std::max(loops, 1) - 1;
    int loop = 0;
    float local = 0;
    // Dividing at the exact end would name a loop too many: 6 seconds into 3 loops of 2 gives loop
    // 3 at 0, not loop 2 at 2.
    if (reachedEnd) {
        loop = lastLoop;
        local = duration;
    } else if (duration > 0) {
        double whole = std::floor(elapsed / duration);
        // Capped before the cast, as converting a double too large for int is undefined.
        loop = static_cast<int>(std::min(whole, static_cast<double>(INT_MAX - 1)));
        local = static_cast<float>(elapsed - whole * duration);
    }
    Evaluate(local, loop, callbacks);
    if (killed) return;
    if (callbacks && onUpdate) {
        onUpdate();
        if (killed) return;
    }
    if (!reachedEnd) {
        complete = false;
    } else if (!complete) {
        // Set before the callback so that a Restart inside it can clear the flag, which then
        // prevents the automatic kill. Children of a sequence are kept alive because a rewind may
        // need them again.
        complete = true;
        if (callbacks && onComplete) onComplete();
        // Unless the callback restarted or rewound it.
        if (!killed && complete && autoKill && !inSequence) Kill(false);
    }
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    if (!Endless()) {
        Render(FullLength(), true);
        return;
    }
    // An endless tween completes at the end of the loop it is in.
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (killed) return;
    }
    double elapsed = std::max(0.0, position - delay);
    int loop = duration > 0 ? static_cast<int>(std::min(std::floor(elapsed / duration), 1e9)) : 0;
    // With delay 0.5, duration 2 and position 5.5, the tween is in loop 2 and finishes at 6.5.
    position = delay + static_cast<double>(duration) * (loop + 1);
    Evaluate(duration, loop, true);
    if (killed) return;
    if (onUpdate) onUpdate();
    if (killed) return;
    complete = true;
    if (onComplete) onComplete();
    if (!killed && complete && autoKill) Kill(false);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) {
        Complete();
        // Completing may already have killed the tween through autoKill; going on would run onKill
        // twice.
        if (killed) return;
    }
    killed = true;
    playing = false;
    OnKilled(false);
    if (onKill) onKill();
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    playing = false;
    OnKilled(true);
}

void TweenCore::Restart() {
    if (killed) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    complete = false;
    playing = true;
    // Shows the start values without callbacks. started stays true, so Startup and onStart do not
    // run a second time.
    if (started) Render(0, false);
    position = 0;
}

void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    curve.reset();
}

}  // namespace engine
