#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;

// Owns and resumes the running routines of every component, and their delayed calls.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& c);
    void StopAll(Component* owner);

    // Resumes the routines whose wait of that kind is over.
    void ResumeFrame();  // after Update: times, frames, conditions, children
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();
    void Clear();
    size_t Count() const { return routines_.size(); }

    // Delayed calls; a negative rate runs once.
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                   std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string& name);
    void CancelInvokes(const Component* owner);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void RunInvokes();

  private:
    void Step(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void Collect();
    template <class Pick>
    void ResumeWhere(const Pick& pick);
    bool Ready(const RoutineState& s) const;

    struct Timer {
        Component* owner;
        std::string name;
        double due;
        float rate;
        std::function<void()> call;
        bool cancelled = false;
    };

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace engine
