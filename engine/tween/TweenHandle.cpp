/*
 * Forwards each call on a handle to the shared core, so every copy of the handle sees the change.
 * An empty handle does nothing or returns a neutral value. Settings that shape the timeline are
 * accepted only until the tween has started, since position is measured against them.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        // A curve takes precedence over the named easing in Eased, so it has to go for this one to
        // count.
        core_->ease = ease;
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (core_) core_->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Set this before adding the tween to a sequence, which reads the child's length once, in Add.
    if (core_ && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_ && !core_->started) {
        // Any negative count becomes -1, endless, and 0 becomes 1.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(TweenCallback call) {
    if (core_) core_->onStart = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback call) {
    if (core_) core_->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback call) {
    if (core_) core_->onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnKill(TweenCallback call) {
    if (core_) core_->onKill = std::move(call);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (core_ && !core_->killed) core_->MakeFrom();
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

void Tween::Pause() {
    if (IsActive()) core_->playing = false;
}

void Tween::Play() {
    // A completed tween still does not move, because Advance also checks complete; Restart clears
    // that.
    if (IsActive()) core_->playing = true;
}

void Tween::Restart() {
    if (core_) core_->Restart();
}

void Tween::Goto(float seconds) {
    // A child's position belongs to its sequence, which sets it from the play head.
    if (!IsActive() || core_->inSequence) return;
    if (core_->TargetLost()) {
        core_->KillSilently();
        return;
    }
    // With a delay of 0.2, Goto(0.5) renders position 0.7. The playing flag is untouched, so a
    // paused tween stays paused there.
    core_->Render(core_->delay + std::max(0.0f, seconds), true);
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return core_->duration;
    if (core_->Endless()) return std::numeric_limits<float>::infinity();
    // The delay is left out, and an endless tween inside a sequence counts as one loop.
    return core_->duration * std::max(core_->loops, 1);
}

float Tween::Elapsed() const {
    if (!core_) return 0;
    return static_cast<float>(std::max(0.0, core_->position - core_->delay));
}

const std::string& Tween::Id() const {
    // The function returns a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return core_ ? core_->id : none;
}

}  // namespace engine
