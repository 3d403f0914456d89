#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/log/Log.h"

namespace engine {
namespace {

int16_t ToSample(float v) {
    return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
}

// Decodes a WAV file with SDL alone (no device needed), converting to our format.
bool LoadWavPlain(const std::string& path, std::vector<int16_t>& out) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2,
                          AudioClip::kSampleRate) < 0) {
        SDL_FreeWAV(buf);
        return false;
    }
    std::vector<Uint8> work(size_t(len) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    int bytes = cvt.needed ? cvt.len_cvt : int(len);
    out.resize(bytes / 2);
    std::memcpy(out.data(), work.data(), out.size() * 2);
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    static std::set<std::string> warned;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    bool ok = false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq == kSampleRate && format == AUDIO_S16SYS &&
        channels == 2) {
        // The mixer decodes every format it knows (WAV, OGG) straight into ours.
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            clip->samples.resize(chunk->alen / 2);
            std::memcpy(clip->samples.data(), chunk->abuf, clip->samples.size() * 2);
            Mix_FreeChunk(chunk);
            ok = true;
        }
    } else {
        ok = LoadWavPlain(path, clip->samples);
        // Without a device other formats are never heard; keep the clip silent but valid.
        if (!ok)
            if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
                SDL_RWclose(file);
                ok = true;
            }
    }
    if (!ok) {
        clip->isPlaceholder = true;
        if (warned.insert(path).second)
            Log::Warning("Missing sound " + path + "; it stays silent.");
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generate(const std::string& name, float seconds,
                                               const std::function<float(float)>& sample) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    int frames = std::max(1, int(seconds * kSampleRate));
    // One channel: the sound is the same on both sides, and half the memory.
    clip->channels = 1;
    clip->samples.resize(size_t(frames));
    for (int i = 0; i < frames; ++i) clip->samples[i] = ToSample(sample(float(i) / kSampleRate));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::EngineTone(float baseHz) {
    // Whole cycles of every partial fit in one second, so the loop is seamless.
    float f = std::round(baseHz);
    // Every car that starts asks for the hum; a second of it costs millions of sine calls, so
    // each pitch is made once and shared (voices only read a clip's samples).
    static std::map<float, std::shared_ptr<AudioClip>> made;
    std::shared_ptr<AudioClip>& clip = made[f];
    if (clip) return clip;
    return clip = Generate("Engine tone", 1.0f, [f](float t) {
               const float w = 2 * 3.14159265f * f * t;
               float v = 0.45f * std::sin(w) + 0.25f * std::sin(2 * w + 0.3f) +
                         0.15f * std::sin(3 * w) + 0.08f * std::sin(5 * w + 1.1f);
               float rumble = 0.85f + 0.15f * std::sin(2 * 3.14159265f * 8 * t);
               return v * rumble * 0.6f;
           });
}

std::shared_ptr<AudioClip> AudioClip::Click() {
    return Generate("Click", 0.06f, [](float t) {
        return std::sin(2 * 3.14159265f * 1800 * t) * std::exp(-t * 90) * 0.7f;
    });
}

std::shared_ptr<AudioClip> AudioClip::Chime() {
    return Generate("Chime", 0.6f, [](float t) {
        float e = std::exp(-t * 6);
        return (std::sin(2 * 3.14159265f * 880 * t) * 0.5f +
                std::sin(2 * 3.14159265f * 1320 * t) * 0.3f) *
               e * 0.6f;
    });
}

}  // namespace engine
