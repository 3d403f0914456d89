/*
 * Sums the playing voices into 16-bit stereo and keeps their positions moving. With a device open,
 * SDL_mixer's post-mix hook drives Mix; otherwise EndOfFrame advances the voices by the frame's
 * unscaled time, going through Mix when recording. One mutex guards the voice list between game
 * calls and mixing, while the group and master settings are atomics. Record and Open exclude each
 * other: whichever takes effect first turns the other into a no-op.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void PostMix(void* self, Uint8* stream, int len) {
    // The length comes in bytes and a stereo frame of 16-bit samples takes 4, so 4096 bytes are
    // 1024 frames.
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    if (open_) {
        // The hook holds a raw pointer to this object, so it must be gone before the members are
        // destroyed.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::Open(bool headless) {
    if (open_ || headless || recording_) return open_;
    static bool warned = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        if (!warned)
            Log::Warning(std::string("No audio device (") + SDL_GetError() +
                         "); the game runs silent.");
        warned = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_SetPostMix(PostMix, this);
    open_ = true;
    return true;
}

int AudioSystem::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop,
                      AudioGroup group) {
    // Mix relies on no voice having an empty clip: wrapping a loop by a length of zero would make
    // its position NaN.
    if (!clip || clip->frames() == 0) return -1;
    // Called before the lock is taken, so a listener may call back into the mixer without
    // deadlocking on the non-recursive mutex.
    if (onPlay) onPlay(*clip, group, volume);
    std::lock_guard lock(mutex_);
    // The cue's time is the sound recorded so far plus the carried fraction: 88200 stored samples
    // are 44100 frames, hence 1 second.
    if (recording_)
        cues_.push_back({double(recorded_.size() / 2 + recordCarry_) / AudioClip::kSampleRate,
                         clip->name, group, volume});
    Voice v;
    v.group = group;
    // Ids count up instead of indexing the list, so erasing one voice leaves the other ids valid.
    v.id = nextId_++;
    v.clip = clip;
    v.volume = volume;
    // The floor keeps a voice moving forward; a negative pitch would run the position below the
    // first sample.
    v.pitch = std::max(pitch, 0.01f);
    v.loop = loop;
    voices_.push_back(v);
    return v.id;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groupVolume_[int(group)] = std::clamp(volume, 0.0f, 1.0f);
}
float AudioSystem::groupVolume(AudioGroup group) const {
    return groupVolume_[int(group)];
}
void AudioSystem::SetGroupPaused(AudioGroup group, bool paused) {
    groupPaused_[int(group)] = paused;
}
bool AudioSystem::groupPaused(AudioGroup group) const {
    return groupPaused_[int(group)];
}

void AudioSystem::Stop(int voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioSystem::SetPaused(int voice, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}
void AudioSystem::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}
void AudioSystem::SetPitch(int voice, float pitch) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.pitch = std::max(pitch, 0.01f);
}
bool AudioSystem::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    // A paused voice reports false here although it still exists and counts in activeVoices.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice && !v.paused; });
}
float AudioSystem::Position(int voice) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == voice) return float(v.position / AudioClip::kSampleRate);
    return 0;
}
int AudioSystem::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

namespace {

// Above the knee the sum is bent smoothly towards full scale instead of clipping, so a hit, a
// landing and the jingle at once stay clean; below it the mix is untouched.
float Limit(float x) {
    // The knee lies near 22937 with about 9830 of room above it. Since tanh stays within 1, the
    // result cannot pass 32767; an input of 32767 comes out near 30423.
    constexpr float kKnee = 0.7f * 32767, kRoom = 32767 - kKnee;
    float a = std::abs(x);
    if (a <= kKnee) return x;
    return std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), x);
}

}  // namespace

// Adds every audible voice to `out` and advances it. With a null `out` the positions still move,
// but nothing is summed or written.
void AudioSystem::Mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    const bool paused = masterPaused;
    float master = paused ? 0.0f : std::clamp(masterVolume.load(), 0.0f, 1.0f);
    if (out) mixBuffer_.assign(size_t(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        // A skipped voice keeps its position, so it resumes where it was paused.
        if (v.paused || paused || groupPaused_[int(v.group)]) continue;
        const auto& s = v.clip->samples;
        int n = v.clip->frames();
        const int ch = v.clip->channels;
        const bool stereo = ch >= 2;
        float gain = std::clamp(v.volume, 0.0f, 1.0f) * master * groupVolume_[int(v.group)];
        for (int i = 0; i < frames && out; ++i) {
            if (v.position >= n) {
                if (!v.loop) break;
                // The remainder keeps the overshoot, so the loop holds its pitch: position 100.5
                // in a 100-frame clip continues at 0.5.
                v.position = std::fmod(v.position, double(n));
            }
            // Linear interpolation between frames carries the pitch.
            int a = int(v.position), b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
            // At position 10.25 the frames are 10 and 11, weighted 0.75 and 0.25. After the last
            // frame a loop blends into frame 0, while a one-shot repeats its last frame.
            float f = float(v.position - a);
            for (int c = 0; c < 2; ++c) {
                // A mono clip feeds its single sample to both sides.
                int k = stereo ? c : 0;
                mixBuffer_[2 * i + c] += (s[ch * a + k] * (1 - f) + s[ch * b + k] * f) * gain;
            }
            v.position += v.pitch;
        }
        if (!out) v.position += double(frames) * v.pitch;
    }
    // The voices are added to what `out` already holds, which in the hook is SDL_mixer's own
    // output. The limiter bounds only our sum, so the total still needs a clamp before the cast.
    if (out)
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = int16_t(std::clamp(out[i] + Limit(mixBuffer_[i]), -32768.0f, 32767.0f));
    // One-shots are removed here once they reach their end; loops stay until Stop.
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
}

void AudioSystem::Record() {
    if (open_) return;
    recording_ = true;
}

bool AudioSystem::Heard() {
    AudioSystem* mixer = Current();
    return !Application::isHeadless || (mixer && mixer->recording_);
}

bool AudioSystem::WriteRecording(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto put32 = [](std::ofstream& f, uint32_t v) {
        // Bytes go out lowest first, so the file is little-endian, as WAV requires, on any host.
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        f.write(b, 4);
    };
    auto put16 = [](std::ofstream& f, uint16_t v) {
        const char b[2] = {char(v), char(v >> 8)};
        f.write(b, 2);
    };
    std::ofstream wav(path, std::ios::binary);
    const uint32_t bytes = uint32_t(recorded_.size() * 2);
    wav.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
    // samples.
    put32(wav, 36 + bytes);
    wav.write("WAVEfmt ", 8);
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 2);
    put32(wav, AudioClip::kSampleRate);
    put32(wav, AudioClip::kSampleRate * 4);
    put16(wav, 4);
    put16(wav, 16);
    wav.write("data", 4);
    put32(wav, bytes);
    for (int16_t v : recorded_) put16(wav, uint16_t(v));
    std::ofstream cues(path + ".cues.txt");
    // Indexed by AudioGroup, so the order must follow the enum.
    static const char* kGroups[] = {"effects", "music", "interface"};
    for (const Cue& c : cues_) {
        char line[64];
        std::snprintf(line, sizeof line, "%.3f\t%s\t%.3f\t", c.seconds, kGroups[int(c.group)],
                      c.volume);
        cues << line << c.clip << "\n";
    }
    // Flushing forces buffered data out, so a late write failure is caught before success is
    // reported.
    if (!wav.flush() || !cues.flush()) {
        Log::Error("Cannot write the recorded sound to " + path);
        return false;
    }
    Log::Info("Recorded " + std::to_string(recorded_.size() / 2 / AudioClip::kSampleRate) +
              " s of sound to " + path);
    return true;
}

void AudioSystem::EndOfFrame() {
    // The device's callback already advances the voices; doing it here too would run them at
    // double speed.
    if (open_) return;
    // No device: let voices run out in time so "is playing" stays truthful.
    Engine* e = Engine::TryCurrent();
    float dt = e ? e->clock().unscaledDeltaTime : 0;
    if (recording_) {
        // The frame's own length of sound, its fractions of a sample carried to the next.
        recordCarry_ += double(dt) * AudioClip::kSampleRate;
        // At 144 frames a second each step owes 306.25 frames: 306 are mixed, the 0.25 is carried,
        // and the fourth step mixes 307.
        int frames = int(recordCarry_);
        recordCarry_ -= frames;
        if (frames <= 0) return;
        size_t at = recorded_.size();
        // New space must start as silence because Mix adds to its target.
        recorded_.resize(at + size_t(frames) * 2, 0);
        Mix(recorded_.data() + at, frames);
        return;
    }
    int frames = int(dt * AudioClip::kSampleRate);
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (v.paused || masterPaused || groupPaused_[int(v.group)]) continue;
            v.position += double(frames) * v.pitch;
            if (v.loop && v.clip->frames() > 0)
                v.position = std::fmod(v.position, double(v.clip->frames()));
        }
        std::erase_if(voices_,
                      [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
    }
}

}  // namespace engine
