#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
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
