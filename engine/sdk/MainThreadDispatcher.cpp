#include "engine/sdk/MainThreadDispatcher.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void DispatchQueue::Post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void DispatchQueue::Drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        calls.swap(calls_);
    }
    for (auto& call : calls) call();
}

MainThreadDispatcher& MainThreadDispatcher::Get() {
    return Engine::Current().System<MainThreadDispatcher>();
}

MainThreadDispatcher::TimerId MainThreadDispatcher::After(double seconds,
                                                          std::function<void()> call) {
    double now = Engine::Current().clock().realtimeSinceStartup;
    TimerId id = nextId_++;
    timers_.push_back({id, now + std::max(0.0, seconds) - 1e-9, std::move(call)});
    return id;
}

void MainThreadDispatcher::Cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void MainThreadDispatcher::BeginFrame() {
    queue_->Drain();
    double now = Engine::Current().clock().realtimeSinceStartup;
    // Due timers run in the order they fall due; a timer set by one of them waits for a
    // later frame even with a zero delay, so a chain of calls cannot stall a frame. Each is
    // looked up again before it runs: an earlier one may have cancelled it.
    std::vector<std::pair<double, TimerId>> due;
    for (const Timer& t : timers_)
        if (t.due <= now) due.emplace_back(t.due, t.id);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const TimerId id = entry.second;
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        std::function<void()> call = std::move(it->call);
        timers_.erase(it);
        call();
    }
}

}  // namespace engine
