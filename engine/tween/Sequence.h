#pragma once
// A timeline of tweens and callbacks, itself a tween: it can be delayed, looped, killed and
// nested. The sequence times its children; their own delays count as part of their length,
// their own time settings (pause, real time) and endless loops (run once) do not apply, and
// easing does not apply to the sequence's own timeline.
//
//   auto s = Tweens::Sequence();
//   s.Append(DOFade(group, 1, 0.3f)).Join(DOScale(t, 1.0f, 0.3f));
//   s.AppendInterval(1).AppendCallback(done);
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceCore final : public TweenCore {
  public:
    // Places `child` at `at` seconds; false (and nothing changes) when the sequence has already
    // started or the child cannot join (empty, killed, started, or already in a sequence).
    bool Add(const std::shared_ptr<TweenCore>& child, double at);
    void Shift(double seconds);  // moves every child later
    void Extend(double seconds) { duration += static_cast<float>(seconds); }
    double lastStart = 0;  // where Join places its tween

    void Release() override;

  protected:
    void Startup() override;
    void Evaluate(float local, int loop, bool callbacks) override;
    void OnKilled(bool silently) override;

  private:
    struct Child {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    // Moves the play head to `head` seconds into one pass: forward runs the children's
    // callbacks, backward only restores their values.
    void MoveHead(double head, bool callbacks);
    void Backward(double head);
    void Rewind();
    void RenderChild(TweenCore& child, double pos, bool callbacks);

    std::vector<Child> children_;  // by start time; equal starts keep their order of adding
    double head_ = 0;
    int lastLoop_ = 0;
};

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    // Starts together with the tween appended or inserted last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback call);
    Sequence& InsertCallback(float at, TweenCallback call);

    // The common setters, returning the sequence so building can go on.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale) {
        Tween::SetUpdate(ignoreTimeScale);
        return *this;
    }
    Sequence& SetTarget(const Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetId(std::string id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnStart(TweenCallback call) {
        Tween::OnStart(std::move(call));
        return *this;
    }
    Sequence& OnUpdate(TweenCallback call) {
        Tween::OnUpdate(std::move(call));
        return *this;
    }
    Sequence& OnComplete(TweenCallback call) {
        Tween::OnComplete(std::move(call));
        return *this;
    }
    Sequence& OnKill(TweenCallback call) {
        Tween::OnKill(std::move(call));
        return *this;
    }

  private:
    SequenceCore* Core() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine
