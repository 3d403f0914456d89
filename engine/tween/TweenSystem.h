#pragma once
// Steps every running tween once a frame, after Update and the routines. Tweens created or
// killed from inside a tween callback take effect safely: new ones join after the pass, killed
// ones are only flagged during it and removed afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem : public EngineSystem {
  public:
    TweenSystem();
    void AfterUpdate() override;

    void Add(std::shared_ptr<TweenCore> tween);
    // Steps every tween by the given scaled and real frame times.
    void Step(float deltaTime, float unscaledDeltaTime);

    // Kills every tween on `target` (or on a component of `target` when it is an object).
    int Kill(const Object* target, bool complete = false);
    int Kill(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens alive and not timed by a sequence.
    int ActiveCount() const;

  private:
    template <class Match>
    int KillWhere(const Match& match, bool complete);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // created during a pass
    bool stepping_ = false;
};

}  // namespace engine
