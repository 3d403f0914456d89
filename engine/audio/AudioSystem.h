#pragma once
// The mixer: SDL2_mixer's post-mix hook runs our own voices (so pitch and overlapping
// one-shots work on any clip). Without an audio device, and always headless, voices still
// advance in time but nothing is heard; that case logs one warning.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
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

    // Records instead of playing: no device opens, and each frame mixes the length of sound its
    // clock advanced, so a scripted run (headless too) leaves what a player would have heard in
    // game time, however slowly it ran. Every clip that starts is noted with its moment.
    void Record();
    bool recording() const { return recording_; }
    struct Cue {
        double seconds;
        std::string clip;
        AudioGroup group;
        float volume;
    };
    const std::vector<int16_t>& recorded() const { return recorded_; }  // stereo frames
    const std::vector<Cue>& cues() const { return cues_; }
    // A 16-bit stereo WAV of the recording, and beside it `<path>.cues.txt`: one line a start
    // (seconds, group, volume, clip). False with a logged error when either cannot be written.
    bool WriteRecording(const std::string& path) const;
    // Whether the game's sound is heard by anyone: a window's run, or a recorded one.
    static bool Heard();

    // Without a device, voices advance with the frame's time here (mixed when recording).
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
    bool recording_ = false;
    double recordCarry_ = 0;        // frames owed to the recording from earlier frames' fractions
    std::vector<float> mixBuffer_;  // the voices' sum before the limiter
    std::vector<int16_t> recorded_;
    std::vector<Cue> cues_;
};

}  // namespace engine
