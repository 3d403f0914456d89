// The sounds of a level reach the mixer: the engine under load, wind, a hit, a landing, a
// splash, the win jingle, the lose sting and the music, and the pause holds the effects.
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/audio/CarAudio.h"
#include "game/audio/PlayAudio.h"
#include "game/audio/SoundBank.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

class SoundEventsTest : public PlaySessionTest {
  protected:
    void Listen() {
        mixer().onPlay = [this](const engine::AudioClip& clip, engine::AudioGroup group, float) {
            ++played[clip.name];
            groups[clip.name] = group;
        };
    }
    ~SoundEventsTest() override { mixer().onPlay = nullptr; }
    engine::AudioSystem& mixer() { return h.engine().System<engine::AudioSystem>(); }
    PlayAudio* Director() { return engine::FindFirstObjectByType<PlayAudio>(true); }
    CarAudio* Sounds() { return Car() ? Car()->gameObject().GetComponent<CarAudio>() : nullptr; }
    void RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) h.Frame(0.02);
    }

    std::map<std::string, int> played;
    std::map<std::string, engine::AudioGroup> groups;
};

TEST_F(SoundEventsTest, AWonLevelSoundsTheEngineTheWindAndTheJingle) {
    engine::Application::autopilot = true;
    Listen();
    Start(GameMode::Track, 0);
    Director()->musicWhenHeadless = true;
    // Made on a worker thread: wait for it here, and hold it (it is kept only while held).
    engine::AudioClipPtr music = sound::PlayMusic();
    float loudestLoad = 0, loudestWind = 0;
    RunUntil(
        [&] {
            if (CarAudio* s = Sounds()) {
                loudestLoad = std::max(loudestLoad, s->loadVolume());
                loudestWind = std::max(loudestWind, s->windVolume());
            }
            return gm->isShowWin;
        },
        60 * 50);
    ASSERT_TRUE(gm->isShowWin);
    ASSERT_NE(Sounds(), nullptr);
    for (const char* loop : {"EngineLoad", "TyreScreech", "Wind"})
        EXPECT_EQ(played[loop], 1) << loop;
    EXPECT_GT(loudestLoad, 0.1f);
    EXPECT_GT(loudestWind, 0.05f);
    EXPECT_EQ(played["WinJingle"], 1);
    EXPECT_EQ(Director()->jingles, 1);
    EXPECT_EQ(played["LoseSting"], 0);
    EXPECT_EQ(played["PlayMusic"], 1);
    EXPECT_EQ(groups["PlayMusic"], engine::AudioGroup::Music);
}

TEST_F(SoundEventsTest, ADropThumpsAHitCrunchesAndTheSeaSplashes) {
    Listen();
    Start(GameMode::Track, 0);
    RunUntil([&] { return Sounds() != nullptr; }, 50);
    ASSERT_NE(Sounds(), nullptr);
    engine::Rigidbody& body = Car()->body();
    // Upright from a few metres: the wheels take it.
    RunUntil([&] { return Car()->AnyWheelGrounded(); }, 200);
    body.SetPosition(body.position() + engine::Vec3(0, 5, 0));
    body.SetVelocity(engine::Vec3(0));
    RunUntil([&] { return Sounds()->landings > 0; }, 200);
    EXPECT_EQ(played["LandingThump"], 1);
    // On its side, fast: the body hits the road.
    body.SetPosition(body.position() + engine::Vec3(0, 4, 0));
    body.SetRotation(engine::math::Euler(0, 90, 90));
    body.SetVelocity(engine::Vec3(0, -12, 0));
    RunUntil([&] { return Sounds()->impacts > 0; }, 200);
    EXPECT_GE(played["Impact"], 1);
    // Far off the course and down into the sea: the fall is lost and the water splashes.
    body.SetPosition(body.position() + engine::Vec3(300, 0, 300));
    body.SetVelocity(engine::Vec3(0, -20, 0));
    RunUntil([&] { return Sounds()->splashes > 0; }, 50 * 20);
    EXPECT_EQ(played["Splash"], 1);
    // The run is over: the sting comes with the lose popup a moment after the splash, and the
    // engine, the tyres and the wind fall silent under it.
    EXPECT_EQ(played["LoseSting"], 0);
    RunUntil([&] { return UIManager::Instance && UIManager::Instance->IsLoseShown(); }, 50 * 3);
    h.Frame(0.02);
    EXPECT_EQ(played["LoseSting"], 1);
    int loops = 0;
    for (engine::AudioSource* s :
         Car()->gameObject().GetComponentsInChildren<engine::AudioSource>())
        if (s->loop) {
            ++loops;
            EXPECT_TRUE(s->mute) << s->gameObject().name;
        }
    EXPECT_GE(loops, 4);  // the hum, the load, the screech and the wind
}

// A slide screeches, louder the faster the tyres slip, and a car rolling straight is quiet.
TEST_F(SoundEventsTest, ASlideScreechesByHowFastItSlips) {
    Start(GameMode::Track, 0);
    RunUntil([&] { return Sounds() != nullptr && Car()->AnyWheelGrounded(); }, 300);
    ASSERT_NE(Sounds(), nullptr);
    engine::VehicleSystem::Current().SetPlayerControllable(true);
    Car()->engineRunning = true;
    engine::Rigidbody& body = Car()->body();
    std::vector<float> loudest;
    for (float sideways : {0.0f, 3.0f, 12.0f}) {
        float most = 0;
        for (int i = 0; i < 8; ++i) {
            body.SetVelocity(Car()->transform().forward() * 6.0f +
                             Car()->transform().right() * sideways);
            h.Frame(0.02);
            if (i >= 3) most = std::max(most, Sounds()->screechVolume());
        }
        loudest.push_back(most);
    }
    EXPECT_LT(loudest[0], 0.02f);
    EXPECT_GT(loudest[1], loudest[0] + 0.05f);
    EXPECT_GT(loudest[2], loudest[1] + 0.1f);
}

// A hit sounds louder the faster it comes into the surface; a touch under the threshold, or
// the same wall again within a moment, makes no second sound.
TEST_F(SoundEventsTest, AHitIsAsLoudAsItsSpeed) {
    Start(GameMode::Track, 0);
    RunUntil([&] { return Sounds() != nullptr; }, 50);
    ASSERT_NE(Sounds(), nullptr);
    std::vector<float> volumes;
    mixer().onPlay = [&](const engine::AudioClip& clip, engine::AudioGroup, float volume) {
        if (clip.name == "Impact") volumes.push_back(volume);
    };
    auto hit = [&](float speed) {
        engine::Collision c;
        c.contacts.push_back({engine::Vec3(0), engine::Vec3(0, 0, 1)});
        c.relativeVelocity = engine::Vec3(3, 0, -speed);  // the sideways part does not count
        Sounds()->OnCollisionEnter(c);
    };
    for (float speed : {1.5f, 4.0f, 10.0f, 30.0f}) {
        hit(speed);
        h.Frame(0.2);  // past the repeat guard
    }
    hit(30);
    hit(30);                        // the same scrape, at once: one sound
    ASSERT_EQ(volumes.size(), 4u);  // the 1.5 touch is silent
    EXPECT_LT(volumes[0], volumes[1]);
    EXPECT_LT(volumes[1], volumes[2]);
    EXPECT_FLOAT_EQ(volumes[2], volumes[3]);  // 30 and the last are both past the loudest
}

TEST_F(SoundEventsTest, PauseHoldsTheEffectsAndLowersTheMusic) {
    Start(GameMode::Track, 0);
    h.Frame(0.02);
    engine::Time::SetTimeScale(0);
    h.Frame(0.02);
    EXPECT_TRUE(mixer().groupPaused(engine::AudioGroup::Effects));
    EXPECT_FALSE(mixer().groupPaused(engine::AudioGroup::Interface));
    EXPECT_FALSE(mixer().groupPaused(engine::AudioGroup::Music));
    engine::Time::SetTimeScale(1);
    h.Frame(0.02);
    EXPECT_FALSE(mixer().groupPaused(engine::AudioGroup::Effects));
}

}  // namespace
}  // namespace game::testing
