#pragma once
// A generated clip that is made on a worker thread when first asked for and kept only while
// something plays or holds it: the music of a scene that is gone gives its memory back and is
// made again when the scene comes back.
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipOnDemand {
  public:
    explicit ClipOnDemand(std::function<AudioClipPtr()> make) : make_(std::move(make)) {}
    // Starts making the clip unless it is held somewhere or already on its way.
    void Start();
    // The clip once it is made (starting it when needed); null while it is being made.
    AudioClipPtr IfReady();
    // The clip, waiting for it to be made.
    AudioClipPtr Get();

  private:
    void StartLocked();
    AudioClipPtr TakeLocked(bool wait);
    std::mutex mutex_;
    std::function<AudioClipPtr()> make_;
    std::weak_ptr<AudioClip> held_;
    std::shared_future<AudioClipPtr> pending_;
};

}  // namespace engine
