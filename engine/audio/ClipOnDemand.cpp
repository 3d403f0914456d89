/*
 * Builds a clip on a background task and, once it is handed over, keeps only a weak reference, so
 * a later request reuses a live clip or starts a new build. The public calls take the mutex; the
 * Locked helpers expect it held.
 */
#include "engine/audio/ClipOnDemand.h"

#include <chrono>

namespace engine {

AudioClipPtr ClipOnDemand::TakeLocked(bool wait) {
    if (AudioClipPtr clip = held_.lock()) return clip;
    StartLocked();
    if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    // Handed over: from here only its holders keep it.
    AudioClipPtr clip = pending_.get();
    // The future's stored result also owns the clip, so held_ could not expire while it remained.
    pending_ = {};
    held_ = clip;
    return clip;
}

void ClipOnDemand::StartLocked() {
    if (!held_.lock() && !pending_.valid())
        pending_ = std::async(std::launch::async, make_).share();
}

void ClipOnDemand::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    StartLocked();
}

AudioClipPtr ClipOnDemand::IfReady() {
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeLocked(false);
}

AudioClipPtr ClipOnDemand::Get() {
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeLocked(true);
}

}  // namespace engine
