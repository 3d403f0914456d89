#pragma once
// A handle to a running tween. Handles are cheap to copy and share one tween; a default
// handle, or one whose tween was killed, ignores every call and reports itself inactive.
//
//   DOMove(transform, {0, 5, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // The curve maps the loop's normalised time to progress.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: run on real time, untouched by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnStart(TweenCallback call);
    Tween& OnUpdate(TweenCallback call);
    Tween& OnComplete(TweenCallback call);
    Tween& OnKill(TweenCallback call);
    // False keeps a completed tween alive so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the given value to the current one, setting the given value at once.
    Tween& From();

    // Stops the tween where it stands; OnComplete runs only when `complete` is set.
    void Kill(bool complete = false);
    // Jumps to the end, running OnComplete.
    void Complete();
    void Pause();
    void Play();
    // Back to the beginning, delay included, and playing.
    void Restart();
    // Shows the tween `seconds` after its delay (loops included), running its callbacks.
    void Goto(float seconds);

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    // Length of one loop, or of every loop together; endless tweens report infinity.
    float Duration(bool includeLoops = false) const;
    // Time played since the delay, across loops.
    float Elapsed() const;
    const Object* Target() const { return core_ ? core_->target() : nullptr; }
    const std::string& Id() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
