#include "scenes/menu/MenuMusic.h"

#include <cmath>

#include "engine/audio/ClipOnDemand.h"
#include "engine/math/Math.h"

namespace scenes::menu {

namespace {

constexpr float kBpm = 112;
constexpr float kBeat = 60.0f / kBpm;
constexpr int kBars = 8;

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Am - F - C - G, twice; each chord as root and its triad.
constexpr int kRoots[4] = {57, 53, 48, 55};
constexpr int kTriads[4][3] = {{69, 72, 76}, {65, 69, 72}, {64, 67, 72}, {62, 67, 71}};

float Sample(float t) {
    const float twoPi = 2 * engine::math::Pi;
    float beat = t / kBeat;
    int bar = int(beat / 4) % kBars;
    int chord = bar % 4;
    float inBeat = beat - std::floor(beat);
    float inEighth = beat * 2 - std::floor(beat * 2);

    // Kick on every beat: a falling sine thump.
    float kt = inBeat * kBeat;
    float kick = std::sin(twoPi * (50 + 90 * std::exp(-kt * 30)) * kt) * std::exp(-kt * 9) * 0.55f;
    // Bass on eighths, a touch of square for body.
    float bt = inEighth * kBeat * 0.5f;
    float bf = Hz(kRoots[chord] - 12);
    float bass = (std::sin(twoPi * bf * t) + 0.25f * std::sin(3 * twoPi * bf * t)) *
                 std::exp(-bt * 5) * 0.32f;
    // Pad: the triad, slow swell.
    float pad = 0;
    for (int n : kTriads[chord])
        pad += std::sin(twoPi * Hz(n - 12) * t) + 0.3f * std::sin(twoPi * Hz(n) * t * 1.003f);
    pad *= 0.045f * (0.7f + 0.3f * std::sin(twoPi * t / (kBeat * 8)));
    // Arpeggio on sixteenths up and down the triad, plucked.
    int step = int(beat * 4) % 8;
    static constexpr int kOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    float at = (beat * 4 - std::floor(beat * 4)) * kBeat * 0.25f;
    float af = Hz(kTriads[chord][kOrder[step]] + (step >= 4 ? 12 : 0));
    float arp = std::sin(twoPi * af * t) * std::exp(-at * 18) * 0.16f;
    // Hat on off-beats.
    float ht = (inBeat > 0.5f ? inBeat - 0.5f : 1) * kBeat;
    float noise = std::sin(t * 91173.7f) * std::sin(t * 37119.3f);
    float hat = noise * std::exp(-ht * 60) * 0.08f;

    float mix = kick + bass + pad + arp + hat;
    // Mastered under the interface and the effects: a click is heard over the beat.
    return std::tanh(mix * 1.1f) * 0.45f;
}

engine::ClipOnDemand& Loop() {
    static engine::ClipOnDemand loop(
        [] { return engine::AudioClip::Generate("MenuLoop", kBars * 4 * kBeat, Sample); });
    return loop;
}

}  // namespace

engine::AudioClipPtr MenuMusicLoop() {
    return Loop().Get();
}

std::function<engine::AudioClipPtr()> MenuMusicLoopLater() {
    Loop().Start();
    return [] { return Loop().Get(); };
}

}  // namespace scenes::menu
