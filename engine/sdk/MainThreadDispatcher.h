#pragma once
// Brings the results of service work back to the main thread. Background threads post calls
// into a queue that the engine drains at the start of every frame; the local service backends
// also schedule their simulated delays here, on the engine's real-time clock, so a run with a
// fixed time step behaves the same however fast the machine is.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// The thread-safe part: a worker keeps it alive while it may still post.
class DispatchQueue {
  public:
    void Post(std::function<void()> call);
    // Runs the calls posted so far, on the calling (main) thread.
    void Drain();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

class MainThreadDispatcher : public EngineSystem {
  public:
    using TimerId = uint64_t;

    // The running engine's dispatcher.
    static MainThreadDispatcher& Get();

    int Order() const override { return -100; }
    void BeginFrame() override;

    std::shared_ptr<DispatchQueue> Queue() const { return queue_; }
    void Post(std::function<void()> call) { queue_->Post(std::move(call)); }

    // Runs `call` at the start of the first frame at least `seconds` of real time from now.
    TimerId After(double seconds, std::function<void()> call);
    void Cancel(TimerId id);
    size_t PendingTimers() const { return timers_.size(); }

  private:
    struct Timer {
        TimerId id;
        double due;
        std::function<void()> call;
    };
    std::shared_ptr<DispatchQueue> queue_ = std::make_shared<DispatchQueue>();
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace engine
