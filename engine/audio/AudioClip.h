#pragma once
// Sound data: decoded into 16-bit samples at the mixer's rate, stereo from WAV/OGG files and
// mono when generated in code. Clips exist without an audio device (their samples just go unheard).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;  // frames per second

    std::string name;
    int channels = 2;              // 1: mono, heard the same on both sides
    std::vector<int16_t> samples;  // interleaved L, R when stereo
    int frames() const { return static_cast<int>(samples.size() / channels); }
    float length() const { return frames() / float(kSampleRate); }
    bool isPlaceholder = false;  // a file that could not be loaded (silent)

    // A WAV or OGG file. Missing or unreadable: a silent clip and one warning per path.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // `seconds` of mono sound from `sample(t)` in [-1, 1], t in seconds.
    static std::shared_ptr<AudioClip> Generate(const std::string& name, float seconds,
                                               const std::function<float(float t)>& sample);
    // Ready-made sounds: a looping engine hum at `baseHz` (one shared clip per pitch), a short
    // click, a soft chime.
    static std::shared_ptr<AudioClip> EngineTone(float baseHz = 55);
    static std::shared_ptr<AudioClip> Click();
    static std::shared_ptr<AudioClip> Chime();
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
