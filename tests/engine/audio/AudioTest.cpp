#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipOnDemand.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

AudioClipPtr Constant(float seconds, float level) {
    return AudioClip::Generate("dc", seconds, [level](float) { return level; });
}

struct AudioTest : ::testing::Test {
    Harness h;
    AudioSystem& mixer = h.engine().System<AudioSystem>();
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, OneShotsOverlapAndRunOutInTime) {
    auto clip = Constant(0.1f, 0.5f);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_EQ(mixer.activeVoices(), 2);
    h.Seconds(0.05);
    EXPECT_EQ(mixer.activeVoices(), 2);
    h.Seconds(0.1);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioTest, LoopKeepsPlayingAndPitchFollowsTheSource) {
    source->clip = Constant(0.1f, 0.5f);
    source->loop = true;
    source->Play();
    h.Seconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->loop = false;
    source->Play();
    source->pitch = 2;  // changed while playing: the voice follows
    h.Seconds(0.06);    // 0.1 s at double speed lasts 0.05 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MixAppliesSourceAndListenerVolume) {
    mixer.Play(Constant(1, 0.5f), 0.5f, 1, false);
    AudioListener::SetVolume(0.5f);
    std::vector<int16_t> out(64, 0);
    mixer.Mix(out.data(), 32);
    EXPECT_NEAR(out[10], 32767 * 0.5 * 0.5 * 0.5, 2);
    AudioListener::SetVolume(3);  // clamped
    EXPECT_EQ(AudioListener::volume(), 1);
}

// Generated sounds are kept as one channel and heard on both sides; a stereo clip keeps its
// two sides apart, and both last their length in frames.
TEST_F(AudioTest, MonoClipsSoundOnBothSidesAndStereoKeepsItsSides) {
    AudioListener::SetVolume(1);
    auto mono = Constant(0.5f, 0.25f);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->samples.size(), size_t(mono->frames()));
    EXPECT_NEAR(mono->length(), 0.5f, 1e-3f);
    auto stereo = std::make_shared<AudioClip>();
    for (int i = 0; i < 100; ++i) stereo->samples.insert(stereo->samples.end(), {1000, -2000});
    EXPECT_EQ(stereo->frames(), 100);
    mixer.Play(mono, 1, 1, false);
    mixer.Play(stereo, 1, 1, false);
    std::vector<int16_t> out(64, 0);
    mixer.Mix(out.data(), 32);
    for (int i : {0, 7, 31}) {
        EXPECT_NEAR(out[2 * i], 32767 * 0.25 + 1000, 2) << i;
        EXPECT_NEAR(out[2 * i + 1], 32767 * 0.25 - 2000, 2) << i;
    }
}

// Each group has its own volume and pause: the pause screen holds the effects and lowers the
// music while the interface still sounds.
TEST_F(AudioTest, GroupsScaleAndHoldTheirOwnVoices) {
    AudioListener::SetVolume(1);
    mixer.Play(Constant(1, 0.25f), 1, 1, false, AudioGroup::Effects);
    mixer.Play(Constant(1, 0.125f), 1, 1, false, AudioGroup::Music);
    mixer.Play(Constant(1, 0.0625f), 1, 1, false, AudioGroup::Interface);
    struct Case {
        bool effectsHeld;
        float musicVolume;
        double expected;
    };
    for (Case c : {Case{false, 1, 0.4375}, Case{true, 1, 0.1875}, Case{true, 0.5f, 0.125}}) {
        mixer.SetGroupPaused(AudioGroup::Effects, c.effectsHeld);
        mixer.SetGroupVolume(AudioGroup::Music, c.musicVolume);
        std::vector<int16_t> out(64, 0);
        mixer.Mix(out.data(), 32);
        EXPECT_NEAR(out[10], 32767 * c.expected, 3) << c.effectsHeld << " " << c.musicVolume;
    }
    mixer.SetGroupPaused(AudioGroup::Effects, false);
    mixer.SetGroupVolume(AudioGroup::Music, 1);
}

// Loud voices together are bent under full scale rather than clipped, and stay in order: a
// louder sum still comes out louder.
TEST_F(AudioTest, ALoudSumIsLimitedNotClipped) {
    AudioListener::SetVolume(1);
    std::vector<int> heard;
    for (float level : {0.3f, 0.5f, 0.8f, 1.2f, 2.0f}) {
        int voice = mixer.Play(Constant(1, level / 2), 1, 1, false);
        int second = mixer.Play(Constant(1, level / 2), 1, 1, false);
        std::vector<int16_t> out(64, 0);
        mixer.Mix(out.data(), 32);
        heard.push_back(out[10]);
        mixer.Stop(voice);
        mixer.Stop(second);
    }
    EXPECT_NEAR(heard[0], 32767 * 0.3, 2);  // below the knee: untouched
    EXPECT_NEAR(heard[1], 32767 * 0.5, 2);
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_GT(heard[i], heard[i - 1]) << i;
    EXPECT_LT(heard.back(), 32767);
}

// A recording mixes each frame's own length of sound in game time, carries the fractions of a
// sample, notes every start and writes a WAV that reads back as it was mixed.
TEST_F(AudioTest, ARecordingFollowsTheClockAndWritesAWav) {
    AudioListener::SetVolume(1);
    mixer.Record();
    EXPECT_FALSE(mixer.Open(false));  // a recording opens no device
    h.Frame(0.01);
    source->PlayOneShot(Constant(0.5f, 0.25f));
    for (int i = 0; i < 7; ++i) h.Frame(1.0 / 60);
    const auto& pcm = mixer.recorded();
    EXPECT_EQ(pcm.size(), size_t(AudioClip::kSampleRate * (0.01 + 7.0 / 60)) * 2);
    ASSERT_EQ(mixer.cues().size(), 1u);
    EXPECT_EQ(mixer.cues()[0].clip, "dc");
    EXPECT_NEAR(mixer.cues()[0].seconds, 0.01, 1e-3);
    EXPECT_EQ(pcm[10], 0);  // the first frame, before the clip
    EXPECT_NEAR(pcm.back(), 32767 * 0.25, 2);
    auto path = std::filesystem::temp_directory_path() / "velkaro_record_test.wav";
    ASSERT_TRUE(mixer.WriteRecording(path.string()));
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.freq, AudioClip::kSampleRate);
    EXPECT_EQ(spec.channels, 2);
    ASSERT_EQ(bytes, pcm.size() * 2);
    EXPECT_EQ(std::memcmp(data, pcm.data(), bytes), 0);
    SDL_FreeWAV(data);
    std::ifstream cues(path.string() + ".cues.txt");
    std::string line;
    std::getline(cues, line);
    EXPECT_EQ(line, "0.010\teffects\t1.000\tdc");
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".cues.txt");
}

TEST_F(AudioTest, MissingFileIsSilentWithOneWarning) {
    LogCapture log;
    auto a = AudioClip::Load("/nonexistent/boom.ogg");
    auto b = AudioClip::Load("/nonexistent/boom.ogg");
    EXPECT_TRUE(a->isPlaceholder);
    EXPECT_EQ(a->frames(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    source->PlayOneShot(b);  // nothing to play, nothing breaks
    EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace

// Generated music is kept only while something holds it, and made again when asked for after.
TEST(ClipOnDemandTest, KeepsTheClipOnlyWhileHeld) {
    std::atomic<int> made{0};
    ClipOnDemand music([&] {
        ++made;
        return AudioClip::Generate("loop", 0.05f, [](float) { return 0.1f; });
    });
    music.Start();
    music.Start();  // already on its way: not made twice
    AudioClipPtr held = music.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(music.IfReady(), held);
    EXPECT_EQ(made, 1);
    std::weak_ptr<AudioClip> gone = held;
    held.reset();
    EXPECT_TRUE(gone.expired()) << "nothing else may keep the samples";
    EXPECT_NE(music.Get(), nullptr);
    EXPECT_EQ(made, 2);
}
