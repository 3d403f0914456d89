#pragma once
// The mixer: SDL2_mixer's post-mix hook runs our own voices (so pitch and overlapping
// one-shots work on any clip). Without an audio device, and always headless, voices still
// advance in time but nothing is heard; that case logs one warning.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // Opens the device; false (one warning) when there is none. Headless never opens it.
    bool Open(bool headless);
    bool deviceOpen() const { return open_; }

    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop);
    void Stop(int voice);
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    bool IsPlaying(int voice) const;
    float Position(int voice) const;  // seconds
    int activeVoices() const;

    // Read by the device's mixing thread.
    std::atomic<float> masterVolume = 1;
    std::atomic<bool> masterPaused = false;

    // Without a device, voices advance with real time here.
    void EndOfFrame() override;
    // Mixes `frames` stereo frames into `out` (used by the device callback and by tests).
    void Mix(int16_t* out, int frames);

    static AudioSystem* Current();

  private:
    struct Voice {
        int id = 0;
        AudioClipPtr clip;
        double position = 0;  // in frames
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    bool open_ = false;
    uint64_t lastTicks_ = 0;
};

}  // namespace engine
