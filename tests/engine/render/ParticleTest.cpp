/*
 * Steps the harness through simulated time to check how many particles a preset emits, and when a
 * system counts as playing, emitting or finished.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

struct ParticleTest : ::testing::Test {
    Harness h;
};

TEST_F(ParticleTest, BurstSizeFollowsTheQualityLevel) {
    // 90 x 0.35 is 31.5, so the expected 32 also pins rounding to nearest, not down.
    const std::pair<int, int> cases[] = {{0, 32}, {1, 63}, {2, 90}};  // 90 x 0.35, 0.7, 1
    for (auto [level, expected] : cases) {
        QualitySettings::SetQualityLevel(level);
        ParticleSystem* ps = ParticleSystem::CreatePreset(ParticlePreset::Explosion);
        h.Frame();
        EXPECT_EQ(ps->particleCount(), expected) << "quality " << level;
    }
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
    ParticleSystem* ps = ParticleSystem::CreatePreset(ParticlePreset::Smoke);
    h.Seconds(1);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    // A stopped system still counts as playing until its last live particle has died.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    int before = ps->particleCount();
    h.Frame();
    EXPECT_LE(ps->particleCount(), before);  // nothing new
    // startLifetime.y serves as the longest life; the extra 0.1 s keeps the last death clear of
    // the boundary.
    h.Seconds(ps->startLifetime.y + 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    h.Seconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotEffectEndsByItself) {
    ParticleSystem* ps = ParticleSystem::CreatePreset(ParticlePreset::Explosion);
    h.Seconds(ps->duration + ps->startLifetime.y + 0.1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
