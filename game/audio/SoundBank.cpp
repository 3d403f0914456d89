#include "game/audio/SoundBank.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/ClipOnDemand.h"
#include "engine/math/Math.h"

namespace game::sound {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
constexpr float kTwoPi = 2 * engine::math::Pi;

// White noise that repeats every `period` samples, so a noise loop wraps cleanly.
struct Noise {
    uint32_t period;
    float operator()(float t) const {
        uint32_t i = uint32_t(t * AudioClip::kSampleRate) % period;
        uint32_t x = i * 747796405u + 2891336453u;
        x = ((x >> ((x >> 28) + 4)) ^ x) * 277803737u;
        x = (x >> 22) ^ x;
        return float(x) / 2147483648.0f - 1.0f;
    }
};

// A one-pole low-pass, run sample by sample in order.
struct LowPass {
    float a, y = 0;
    explicit LowPass(float cutoffHz)
        : a(1 - std::exp(-kTwoPi * cutoffHz / AudioClip::kSampleRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Partials of a 50 Hz crank note; every one is a whole number of hertz, so a one-second clip
// loops seamlessly. Four cylinders fire twice a turn: the 100 Hz partial carries the note.
float EngineSample(float t, const float* weights, int count, float roughness) {
    constexpr float f = 50;
    float v = 0;
    for (int h = 1; h <= count; ++h) v += weights[h - 1] * std::sin(kTwoPi * f * h * t + h * 0.7f);
    // Each firing is a small pulse: a gentle amplitude swing at the firing rate.
    float firing = 0.8f + 0.2f * std::sin(kTwoPi * 2 * f * t);
    static const Noise noise{AudioClip::kSampleRate};
    return (v * firing + roughness * noise(t) * (0.6f + 0.4f * firing)) * 0.55f;
}

AudioClipPtr Make(const char* name, float seconds, const std::function<float(float)>& sample) {
    return AudioClip::Generate(name, seconds, sample);
}

// A loop whose sound runs through filters: one pass first, so that they start the clip in the
// state they end it in and the seam has no step.
AudioClipPtr MakeLoop(const char* name, float seconds, std::function<float(float)> sample) {
    for (int i = 0; i < int(seconds * AudioClip::kSampleRate); ++i)
        sample(float(i) / AudioClip::kSampleRate);
    return AudioClip::Generate(name, seconds, sample);
}

}  // namespace

const AudioClipPtr& EngineIdle() {
    static const float w[] = {0.55f, 0.5f, 0.22f, 0.16f, 0.06f, 0.05f};
    static AudioClipPtr clip =
        Make("EngineIdle", 1.0f, [](float t) { return EngineSample(t, w, 6, 0.02f); });
    return clip;
}

const AudioClipPtr& EngineLoad() {
    // Under load the crank note grows a buzz: partials up to the sixteenth, and a rasp of
    // band-limited noise that comes with each firing, as intake and exhaust would.
    static const float w[] = {0.3f,  0.45f, 0.35f, 0.3f,  0.24f, 0.22f,  0.17f,  0.15f,
                              0.12f, 0.11f, 0.09f, 0.08f, 0.06f, 0.055f, 0.045f, 0.04f};
    static AudioClipPtr clip = MakeLoop(
        "EngineLoad", 1.0f,
        [lp = LowPass(3500), rasp = LowPass(2600), rumble = LowPass(900)](float t) mutable {
            static const Noise noise{AudioClip::kSampleRate};
            float firing = 0.5f + 0.5f * std::sin(kTwoPi * 100 * t);
            firing *= firing * firing;
            float n = noise(t + 0.21f);
            float band = rasp(n) - rumble(n);
            return std::tanh(lp(EngineSample(t, w, 16, 0.1f)) * 1.1f + band * firing * 1.2f);
        });
    return clip;
}

const AudioClipPtr& TyreScreech() {
    static AudioClipPtr clip = MakeLoop("TyreScreech", 1.0f, [lp = LowPass(3200)](float t) mutable {
        static const Noise noise{AudioClip::kSampleRate};
        // A squeal of a few close partials that beat against each other, over hiss.
        float squeal = std::sin(kTwoPi * 1100 * t) + 0.6f * std::sin(kTwoPi * 1163 * t) +
                       0.35f * std::sin(kTwoPi * 2210 * t);
        float wobble = 0.75f + 0.25f * std::sin(kTwoPi * 7 * t);
        return (0.28f * squeal * wobble + 0.35f * lp(noise(t))) * 0.6f;
    });
    return clip;
}

const AudioClipPtr& Wind() {
    static AudioClipPtr clip =
        MakeLoop("Wind", 2.0f, [lp = LowPass(500), lp2 = LowPass(900)](float t) mutable {
            static const Noise noise{2 * AudioClip::kSampleRate};
            float gust =
                0.7f + 0.2f * std::sin(kTwoPi * 0.5f * t) + 0.1f * std::sin(kTwoPi * 1.5f * t);
            return lp2(lp(noise(t))) * 2.2f * gust;
        });
    return clip;
}

const AudioClipPtr& Impact() {
    static AudioClipPtr clip = Make("Impact", 0.45f, [lp = LowPass(1800)](float t) mutable {
        static const Noise noise{AudioClip::kSampleRate};
        float crunch = lp(noise(t)) * std::exp(-t * 15) * 1.5f;
        float thud = std::sin(kTwoPi * (70 + 60 * std::exp(-t * 25)) * t) * std::exp(-t * 12);
        float ring = (std::sin(kTwoPi * 610 * t) + 0.5f * std::sin(kTwoPi * 1370 * t)) *
                     std::exp(-t * 14) * 0.18f;
        return std::tanh((crunch + 0.8f * thud + ring) * 1.3f) * 0.85f;
    });
    return clip;
}

const AudioClipPtr& LandingThump() {
    static AudioClipPtr clip = Make("LandingThump", 0.5f, [lp = LowPass(600)](float t) mutable {
        static const Noise noise{AudioClip::kSampleRate};
        float body = std::sin(kTwoPi * (42 + 70 * std::exp(-t * 18)) * t) * std::exp(-t * 9);
        float rattle = lp(noise(t)) * std::exp(-t * 16) * 0.9f;
        // The springs take the weight: a short creak after the hit.
        float creak = std::sin(kTwoPi * 230 * t + 3 * std::sin(kTwoPi * 9 * t)) *
                      std::exp(-std::abs(t - 0.12f) * 30) * 0.08f;
        return std::tanh((body + rattle + creak) * 1.2f) * 0.9f;
    });
    return clip;
}

const AudioClipPtr& Splash() {
    static AudioClipPtr clip =
        Make("Splash", 1.4f, [lp = LowPass(2500), lp2 = LowPass(300)](float t) mutable {
            static const Noise noise{AudioClip::kSampleRate};
            float env = (1 - std::exp(-t * 60)) * std::exp(-t * 2.6f);
            // The cutoff falls as the water closes over: bright hit, darker wash.
            lp.a = 1 - std::exp(-kTwoPi * (600 + 3000 * std::exp(-t * 3)) / AudioClip::kSampleRate);
            float wash = lp(noise(t)) * env * 1.3f;
            float bubbles = 0;
            for (int k = 0; k < 5; ++k) {
                float start = 0.15f + 0.17f * k, bt = t - start;
                if (bt > 0)
                    bubbles += std::sin(kTwoPi * (380 + 90 * k) * (1 + 0.6f * bt) * bt) *
                               std::exp(-bt * 28) * 0.12f;
            }
            return std::tanh(wash + bubbles + lp2(noise(t)) * env) * 0.85f;
        });
    return clip;
}

const AudioClipPtr& WinJingle() {
    static AudioClipPtr clip = Make("WinJingle", 2.0f, [](float t) {
        // C E G, then the octave held over the full chord: bells with a soft attack.
        static constexpr int kNotes[] = {72, 76, 79, 84};
        static constexpr float kAt[] = {0, 0.14f, 0.28f, 0.44f};
        float v = 0;
        for (int i = 0; i < 4; ++i) {
            float nt = t - kAt[i];
            if (nt < 0) continue;
            float f = Hz(kNotes[i]);
            float decay = i == 3 ? 2.2f : 5.0f;
            float env = (1 - std::exp(-nt * 300)) * std::exp(-nt * decay);
            v += env * (std::sin(kTwoPi * f * nt) + 0.35f * std::sin(kTwoPi * 2 * f * nt) +
                        0.12f * std::sin(kTwoPi * 3.01f * f * nt));
        }
        float ct = t - 0.44f;
        if (ct > 0)
            for (int n : {60, 64, 67})
                v += 0.18f * std::sin(kTwoPi * Hz(n) * ct) * (1 - std::exp(-ct * 20)) *
                     std::exp(-ct * 1.8f);
        return std::tanh(v * 0.5f) * 0.8f;
    });
    return clip;
}

const AudioClipPtr& NewBestFanfare() {
    static AudioClipPtr clip = Make("NewBestFanfare", 1.6f, [](float t) {
        // G C E G rising quickly, then the top G with a shimmer: brass-like, brighter than the
        // win jingle so the two can be told apart.
        static constexpr int kNotes[] = {67, 72, 76, 79};
        static constexpr float kAt[] = {0, 0.09f, 0.18f, 0.3f};
        float v = 0;
        for (int i = 0; i < 4; ++i) {
            float nt = t - kAt[i];
            if (nt < 0) continue;
            float f = Hz(kNotes[i]) * (i == 3 ? 1 + 0.004f * std::sin(kTwoPi * 6 * nt) : 1);
            float decay = i == 3 ? 1.6f : 7.0f;
            float env = (1 - std::exp(-nt * 120)) * std::exp(-nt * decay);
            v += env * (std::sin(kTwoPi * f * nt) + 0.5f * std::sin(kTwoPi * 2 * f * nt) +
                        0.25f * std::sin(kTwoPi * 3 * f * nt));
        }
        return std::tanh(v * 0.45f) * 0.8f;
    });
    return clip;
}

const AudioClipPtr& LoseSting() {
    static AudioClipPtr clip = Make("LoseSting", 1.6f, [lp = LowPass(1400)](float t) mutable {
        // Three falling brass notes, the last one sagging: a sour little fall.
        static constexpr int kNotes[] = {67, 66, 65};
        int i = std::min(int(t / 0.32f), 2);
        float nt = t - 0.32f * i;
        float f = Hz(kNotes[i]) * (i == 2 ? (1 - 0.05f * std::min(nt, 1.0f)) : 1);
        float env = (1 - std::exp(-nt * 40)) * (i == 2 ? std::exp(-nt * 1.6f) : std::exp(-nt * 3));
        float saw = 0;
        for (int h = 1; h <= 7; ++h) saw += std::sin(kTwoPi * f * h * t) / float(h);
        float wah = 0.6f + 0.4f * std::sin(kTwoPi * 5 * nt);
        return std::tanh(lp(saw) * env * wah * 0.9f) * 0.7f;
    });
    return clip;
}

namespace {

constexpr float kBpm = 128;
constexpr float kBeat = 60.0f / kBpm;
constexpr int kBars = 16;

float MusicSample(float t) {
    static const Noise noise{AudioClip::kSampleRate};
    float beat = t / kBeat;
    int bar = int(beat / 4) % kBars;
    // Em - C - G - D, with the second half an octave brighter on the lead.
    static constexpr int kRoots[4] = {40, 36, 43, 38};
    static constexpr int kChords[4][3] = {{64, 67, 71}, {60, 64, 67}, {62, 67, 71}, {62, 66, 69}};
    int chord = bar % 4;
    bool lift = bar >= 8;
    float inBeat = beat - std::floor(beat);
    float kt = inBeat * kBeat;
    float kick =
        std::sin(kTwoPi * (48 + 110 * std::exp(-kt * 35)) * kt) * std::exp(-kt * 10) * 0.6f;
    // Snare on two and four.
    int beatInBar = int(beat) % 4;
    float snare = (beatInBar == 1 || beatInBar == 3)
                      ? (noise(t) * 0.5f + std::sin(kTwoPi * 190 * kt) * 0.3f) * std::exp(-kt * 18)
                      : 0.0f;
    // Driving bass on eighths, octave jumps on the off-beat.
    float eighth = beat * 2;
    float et = (eighth - std::floor(eighth)) * kBeat * 0.5f;
    int octave = (int(eighth) % 2) ? 12 : 0;
    float bf = Hz(kRoots[chord] + octave);
    float bass = 0;
    for (int h = 1; h <= 5; ++h) bass += std::sin(kTwoPi * bf * h * t) / float(h * h);
    bass *= std::exp(-et * 4) * 0.35f;
    // Lead: sixteenth arpeggio, brighter in the second half.
    float six = beat * 4;
    int step = int(six) % 8;
    static constexpr int kOrder[8] = {0, 1, 2, 1, 2, 0, 1, 2};
    float at = (six - std::floor(six)) * kBeat * 0.25f;
    float lf = Hz(kChords[chord][kOrder[step]] + (lift ? 12 : 0));
    float lead = (std::sin(kTwoPi * lf * t) + 0.3f * std::sin(kTwoPi * 2 * lf * t)) *
                 std::exp(-at * 14) * 0.11f;
    // Hats on every eighth.
    float ht = et;
    float hat = noise(t + 0.37f) * std::exp(-ht * 70) * 0.07f;
    float pad = 0;
    for (int n : kChords[chord]) pad += std::sin(kTwoPi * Hz(n - 12) * t);
    pad *= 0.03f;
    // Mastered under the engine and the effects, which must read over it.
    return std::tanh((kick + snare * 0.5f + bass + lead + hat + pad) * 1.15f) * 0.55f;
}

engine::ClipOnDemand& Music() {
    static engine::ClipOnDemand music(
        [] { return Make("PlayMusic", kBars * 4 * kBeat, MusicSample); });
    return music;
}

}  // namespace

AudioClipPtr PlayMusicIfReady() {
    return Music().IfReady();
}

AudioClipPtr PlayMusic() {
    return Music().Get();
}

}  // namespace game::sound
