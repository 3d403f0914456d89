/*
 * Keeps the list of running tweens and advances them by the frame's scaled or real time. Step
 * walks tweens_ once; a tween added meanwhile waits in added_, a kill only sets a flag, and
 * Compact then removes and merges, so the list holds still during the walk. Kills and queries
 * search both lists and pass over tweens that belong to a sequence. A kill made outside a pass
 * also leaves its tween in the list until the next Compact.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenSystem::TweenSystem() {
    tweens_.reserve(256);
    added_.reserve(64);
}

void TweenSystem::AfterUpdate() {
    const Clock& clock = Engine::Current().clock();
    Step(clock.deltaTime, clock.unscaledDeltaTime);
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (stepping_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::Step(float deltaTime, float unscaledDeltaTime) {
    stepping_ = true;
    // Index loop: Add never touches tweens_ during the pass, so the size is stable.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        TweenCore& t = *tweens_[i];
        // A tween put into a sequence after it was added is still listed here; advancing it too
        // would time it twice.
        if (t.killed || t.inSequence) continue;
        t.Advance(t.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    stepping_ = false;
    Compact();
}

void TweenSystem::Compact() {
    auto gone = [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; };
    // Release drops a ValueTween's getter and setter along with what they captured. A tween that
    // moved into a sequence leaves the list without it, so its accessors stay usable.
    for (auto& t : tweens_)
        if (t->killed && !t->inSequence) t->Release();
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), gone), tweens_.end());
    // Merged after the erase, so a tween both added and killed in one pass is listed for one more
    // pass, skipped by Step and released by the next Compact.
    if (!added_.empty()) {
        for (auto& t : added_) tweens_.push_back(std::move(t));
        added_.clear();
    }
}

template <class Match>
int TweenSystem::KillWhere(const Match& match, bool complete) {
    int count = 0;
    // Kill callbacks may add tweens to either list: those are spared, and index loops with a
    // held reference keep the walk valid when a vector grows under it.
    const size_t existing = tweens_.size(), existingAdded = added_.size();
    auto sweep = [&](std::vector<std::shared_ptr<TweenCore>>& list, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<TweenCore> t = list[i];
            // Checked just before each kill, since the callback of an earlier one may have killed
            // this tween already; it is then not counted.
            if (t->killed || t->inSequence || !match(*t)) continue;
            t->Kill(complete);
            ++count;
        }
    };
    sweep(tweens_, existing);
    sweep(added_, existingAdded);
    return count;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.Targets(target); }, complete);
}

int TweenSystem::Kill(const std::string& id, bool complete) {
    return KillWhere([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    auto on = [target](const std::shared_ptr<TweenCore>& t) {
        // A completed tween that has not been killed gives false here, though ActiveCount still
        // includes it.
        return !t->killed && !t->inSequence && !t->complete && t->Targets(target);
    };
    return std::any_of(tweens_.begin(), tweens_.end(), on) ||
           std::any_of(added_.begin(), added_.end(), on);
}

int TweenSystem::ActiveCount() const {
    auto alive = [](const std::shared_ptr<TweenCore>& t) { return !t->killed && !t->inSequence; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                            std::count_if(added_.begin(), added_.end(), alive));
}

}  // namespace engine
