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
    // later frame even with a zero delay, so a chain of calls cannot stall a frame.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) t.call();
}

}  // namespace engine
