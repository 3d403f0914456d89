#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void PostMix(void* self, Uint8* stream, int len) {
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    if (open_) {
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
    if (open_ || headless) return open_;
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
    if (!clip || clip->frames() == 0) return -1;
    if (onPlay) onPlay(*clip, group, volume);
    std::lock_guard lock(mutex_);
    Voice v;
    v.group = group;
    v.id = nextId_++;
    v.clip = clip;
    v.volume = volume;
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

void AudioSystem::Mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    const bool paused = masterPaused;
    float master = paused ? 0.0f : std::clamp(masterVolume.load(), 0.0f, 1.0f);
    for (Voice& v : voices_) {
        if (v.paused || paused || groupPaused_[int(v.group)]) continue;
        const auto& s = v.clip->samples;
        int n = v.clip->frames();
        const int ch = v.clip->channels;
        const bool stereo = ch >= 2;
        float gain = std::clamp(v.volume, 0.0f, 1.0f) * master * groupVolume_[int(v.group)];
        for (int i = 0; i < frames && out; ++i) {
            if (v.position >= n) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, double(n));
            }
            // Linear interpolation between frames carries the pitch.
            int a = int(v.position), b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
            float f = float(v.position - a);
            for (int c = 0; c < 2; ++c) {
                int k = stereo ? c : 0;
                float x = s[ch * a + k] * (1 - f) + s[ch * b + k] * f;
                int mixed = out[2 * i + c] + int(x * gain);
                out[2 * i + c] = int16_t(std::clamp(mixed, -32768, 32767));
            }
            v.position += v.pitch;
        }
        if (!out) v.position += double(frames) * v.pitch;
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
}

void AudioSystem::EndOfFrame() {
    if (open_) return;
    // No device: let voices run out in time so "is playing" stays truthful.
    Engine* e = Engine::TryCurrent();
    float dt = e ? e->clock().unscaledDeltaTime : 0;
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
