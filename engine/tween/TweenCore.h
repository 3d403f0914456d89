#pragma once
// The shared state behind a Tween handle: timing, easing, loops, callbacks and the target it
// animates. Value tweens and sequences derive from it. Game code uses the Tween handle; this
// header is for the tween library itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

using TweenCallback = std::function<void()>;

class TweenCore {
  public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool relative = false;
    std::string id;
    TweenCallback onStart, onUpdate, onComplete, onKill;

    // State.
    double position = 0;  // seconds since the tween was played from its beginning, delay included
    bool playing = true;
    bool started = false;  // the delay has passed and the start values are captured
    bool complete = false;
    bool killed = false;
    bool inSequence = false;  // timed by a parent sequence, not by the tween system

    void SetTarget(const Object* target);
    const Object* target() const { return target_; }
    // True when the target (or the object that owns a target component) is `object`.
    bool Targets(const Object* object) const {
        return object && (target_ == object || targetOwner_ == object);
    }
    bool TargetLost() const { return targetLife_ && !targetLife_->object; }
    bool Endless() const { return loops < 0 && !inSequence; }
    // Delay plus every loop; infinite for endless tweens.
    double FullLength() const;

    // Advances by `dt` seconds of the tween's own clock; a paused or finished tween stays.
    void Advance(float dt);
    // Shows the tween `pos` seconds after its beginning (delay included). Callbacks run only
    // when `callbacks` is set: sequences move their children silently when they rewind.
    void Render(double pos, bool callbacks);
    void Complete();
    void Kill(bool complete);
    // Killed because the target went away: no callback runs, they could touch the dead object.
    void KillSilently();
    void Restart();
    // Value tweens: swap the ends so the tween runs from the given value to the current one.
    virtual void MakeFrom() {}
    // Drops the callbacks and value accessors, which may hold handles back to this tween.
    virtual void Release();

    // Progress in [0, 1] (beyond, for overshooting curves) at normalised time `t`.
    float Eased(float t) const;

  protected:
    // Captures the start values; runs once, when the delay has passed.
    virtual void Startup() {}
    // Shows loop `loop` at `local` seconds into it.
    virtual void Evaluate(float local, int loop, bool callbacks) = 0;
    virtual void OnKilled(bool silently) { (void)silently; }

  private:
    const Object* target_ = nullptr;
    const Object* targetOwner_ = nullptr;
    std::shared_ptr<Lifeline> targetLife_;
};

}  // namespace engine
