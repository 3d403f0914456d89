#pragma once
// The mixer: SDL2_mixer's post-mix hook runs our own voices (so pitch and overlapping
// one-shots work on any clip). Without an audio device, and always headless, voices still
// advance in time but nothing is heard; that case logs one warning.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Voices mix in groups with a volume and a pause of their own: the pause screen silences the
// game's effects and lowers the music while the interface still clicks.
enum class AudioGroup : uint8_t { Effects, Music, Interface };
constexpr int kAudioGroupCount = 3;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // Opens the device; false (one warning) when there is none. Headless never opens it.
    bool Open(bool headless);
    bool deviceOpen() const { return open_; }

    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop,
             AudioGroup group = AudioGroup::Effects);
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
    void SetGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const;
    void SetGroupPaused(AudioGroup group, bool paused);
    bool groupPaused(AudioGroup group) const;

    // Told of every clip that starts, on the thread that starts it (tests and tools listen).
    std::function<void(const AudioClip& clip, AudioGroup group, float volume)> onPlay;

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
        AudioGroup group = AudioGroup::Effects;
    };
    std::atomic<float> groupVolume_[kAudioGroupCount] = {1, 1, 1};
    std::atomic<bool> groupPaused_[kAudioGroupCount] = {false, false, false};
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    bool open_ = false;
    uint64_t lastTicks_ = 0;
};

}  // namespace engine
