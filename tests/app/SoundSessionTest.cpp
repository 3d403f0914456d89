// What a player hears in a whole session, captured at the mixer of the real program: every clip
// that starts, with its group, from the menu through a level to its end.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/GameManager.h"
#include "tests/app/ProcessReset.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Heard {
    std::map<std::string, int> count;
    std::map<std::string, engine::AudioGroup> group;
    int pausedFrames = 0, pausedWithEffectsHeld = 0;
    int frozenWin = 0;  // frames on a level-complete screen after the car has been parked
    std::vector<std::string> humAtTheEnd;  // car loops still heard there
};

// Listens at the mixer of the game the runner has started, and watches it frame by frame.
class Listener {
  public:
    explicit Listener(Heard& heard) : heard_(heard) {}
    bool operator()() {
        engine::AudioSystem* mixer = engine::AudioSystem::Current();
        if (!mixer) return false;
        if (mixer != listened_) {
            listened_ = mixer;
            mixer->onPlay = [this](const engine::AudioClip& clip, engine::AudioGroup group, float) {
                ++heard_.count[clip.name];
                heard_.group[clip.name] = group;
            };
        }
        if (engine::Time::timeScale() == 0 && game::GameManager::Instance) {
            ++heard_.pausedFrames;
            heard_.pausedWithEffectsHeld += mixer->groupPaused(engine::AudioGroup::Effects) &&
                                            !mixer->groupPaused(engine::AudioGroup::Interface);
        }
        game::GameManager* gm = game::GameManager::Instance.Get();
        engine::CarController* car = engine::VehicleSystem::Current().playerCar();
        winFrames_ = gm && gm->isShowWin ? winFrames_ + 1 : 0;
        // A second after the level-complete screen opens, the parked car makes no sound.
        if (car && winFrames_ == 50) {
            ++heard_.frozenWin;
            for (engine::AudioSource* s :
                 car->gameObject().GetComponentsInChildren<engine::AudioSource>())
                if (s->loop && s->isPlaying() && !s->mute && s->volume > 0.02f && s->clip)
                    heard_.humAtTheEnd.push_back(s->clip->name);
        }
        return false;
    }

  private:
    Heard& heard_;
    engine::AudioSystem* listened_ = nullptr;
    int winFrames_ = 0;
};

// What the recording of a run holds: its samples (mono) and the clips started, with when.
struct Recording {
    std::vector<float> mono;  // -1..1
    std::vector<std::pair<double, std::string>> cues;
    // Loudness (RMS) from `from` for `seconds`.
    double Rms(double from, double seconds) const {
        size_t a = size_t(std::max(from, 0.0) * engine::AudioClip::kSampleRate);
        size_t b = std::min(mono.size(), a + size_t(seconds * engine::AudioClip::kSampleRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += mono[i] * mono[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
};

Recording ReadRecording(const fs::path& wav) {
    Recording r;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(wav.string().c_str(), &spec, &data, &bytes)) return r;
    const auto* pcm = reinterpret_cast<const int16_t*>(data);
    for (Uint32 i = 0; i + 1 < bytes / 2; i += 2)
        r.mono.push_back((pcm[i] + pcm[i + 1]) / 65536.0f);
    SDL_FreeWAV(data);
    std::ifstream cues(wav.string() + ".cues.txt");
    double at;
    std::string group, volume, clip;
    while (cues >> at >> group >> volume && std::getline(cues >> std::ws, clip))
        r.cues.emplace_back(at, clip);
    return r;
}

// One launch of the game, headless, driven by a script of tests/app/sound/,
// its sound recorded in game time into `wav`; `watch`, when set, looks at the game each frame too.
void Play(const fs::path& dir, const std::string& scriptName, std::vector<std::string> extra,
          Heard& heard, const fs::path& wav, const std::function<void()>& watch = {}) {
    std::string script = std::string(VELKARO_SOURCE_DIR) + "/tests/app/sound/" + scriptName;
    std::vector<std::string> args{"--headless", "--data-dir",     dir.string(),
                                  "--fixed-dt", "0.02",           "--script",
                                  script,       "--record-audio", wav.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    ForgetProcessState();
    Listener listen(heard);
    auto frame = [&] {
        if (watch) watch();
        return listen();
    };
    EXPECT_EQ(options ? app::Run(*options, frame) : -1, 0)
        << "a step of " << scriptName << " failed";
    if (engine::AudioSystem* mixer = engine::AudioSystem::Current()) mixer->onPlay = nullptr;
    ForgetProcessState();
}

// The menu, the settings screen, two walled levels (one paused) chosen and won through the menu,
// then a ramp level's jump and the first level driven by the keys into its wall: each kind of
// event sounds in its group, and the recording of what a player hears has each one standing out
// where it starts.
TEST(SoundSession, EveryEventOfASessionReachesTheMixer) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Heard heard;
    Play(dir, "session.script", {"--autopilot"}, heard, dir / "session.wav");
    Play(dir, "jump.script", {"--autopilot", "--level", "ramp:4"}, heard, dir / "jump.wav");
    Play(dir, "wall.script", {"--level", "track:1"}, heard, dir / "wall.wav");
    Recording session = ReadRecording(dir / "session.wav");
    Recording jump = ReadRecording(dir / "jump.wav");
    Recording wall = ReadRecording(dir / "wall.wav");
    fs::remove_all(dir);
    using engine::AudioGroup;
    // Every press of the script clicks: buttons, the level entries, the settings' toggle.
    EXPECT_EQ(heard.count["Click"], 11);
    EXPECT_EQ(heard.group["Click"], AudioGroup::Interface);
    struct Event {
        const char* clip;
        int atLeast;
    };
    for (Event e : {Event{"Engine tone", 1},
                    {"EngineLoad", 3},
                    {"TyreScreech", 3},
                    {"Wind", 3},
                    {"Impact", 1},
                    {"LandingThump", 1},
                    {"WinJingle", 3}}) {
        EXPECT_GE(heard.count[e.clip], e.atLeast) << e.clip;
        EXPECT_EQ(heard.group[e.clip], AudioGroup::Effects) << e.clip;
    }
    EXPECT_EQ(heard.count["WinJingle"], 3);  // one a level
    EXPECT_EQ(heard.count["LoseSting"], 0);
    // The pause holds the effects and leaves the interface.
    EXPECT_GT(heard.pausedFrames, 10);
    EXPECT_EQ(heard.pausedWithEffectsHeld, heard.pausedFrames);
    // The engine stops when the level is over.
    EXPECT_EQ(heard.frozenWin, 3);
    EXPECT_TRUE(heard.humAtTheEnd.empty()) << heard.humAtTheEnd.front();
    // Music in the menu and in play, in its group.
    EXPECT_GE(heard.count["MenuLoop"], 1);
    EXPECT_GE(heard.count["PlayMusic"], 1);
    EXPECT_EQ(heard.group["PlayMusic"], AudioGroup::Music);

    // The recordings last as long as the runs in game time (4320 and about 1600 frames).
    EXPECT_NEAR(session.mono.size() / double(engine::AudioClip::kSampleRate), 4320 * 0.02, 0.1);
    EXPECT_GT(jump.mono.size(), size_t(20 * engine::AudioClip::kSampleRate));
    // Each one-shot is heard over whatever plays under it: its first 20 ms are clearly louder
    // than the 100 ms before it (unless another one-shot sounded just before).
    std::map<std::string, int> standsOut, started;
    for (const Recording* r : {&session, &jump, &wall}) {
        double lastShot = -1;
        for (const auto& [at, clip] : r->cues) {
            if (clip != "Click" && clip != "Impact" && clip != "LandingThump" &&
                clip != "WinJingle")
                continue;
            bool alone = lastShot < 0 || at - lastShot > 0.15;
            lastShot = at;
            if (!alone) continue;
            ++started[clip];
            standsOut[clip] += r->Rms(at, 0.02) > 1.5 * r->Rms(at - 0.1, 0.1) + 0.01;
        }
    }
    for (const char* clip : {"Click", "Impact", "LandingThump", "WinJingle"}) {
        EXPECT_GE(started[clip], 1) << clip;
        EXPECT_EQ(standsOut[clip], started[clip]) << clip;
    }
    // The wall is heard where the car hits it.
    EXPECT_TRUE(std::any_of(wall.cues.begin(), wall.cues.end(),
                            [](const auto& cue) { return cue.second == "Impact"; }));
    // Paused, only the lowered music goes on: quieter than the play before, until the click
    // that goes on.
    std::vector<double> clicks;
    for (const auto& [at, clip] : session.cues)
        if (clip == "Click") clicks.push_back(at);
    ASSERT_GE(clicks.size(), 2u);
    double paused = clicks[clicks.size() - 2], resumed = clicks.back();
    ASSERT_GT(resumed - paused, 0.3);
    EXPECT_LT(session.Rms(paused + 0.1, resumed - paused - 0.15), 0.6 * session.Rms(paused - 1, 1));
}

// The player car from the win on: when it first stands on all four wheels and still, how fast it
// moves after that, and where it ends (the target's footprint is its win volume's).
struct Parking {
    double wonAt = -1, restAt = -1;
    float movedAfterRest = 0;
    bool onTarget = false;
    void operator()() {
        game::GameManager* gm = game::GameManager::Instance.Get();
        engine::CarController* car = engine::VehicleSystem::Current().playerCar();
        if (!gm || !gm->isGameEnd || !car) return;
        double now = engine::Time::time();
        if (wonAt < 0) wonAt = now;
        float speed = glm::length(car->body().velocity());
        bool still =
            speed < 0.05f && car->AttachedWheelCount() == 4 && car->GroundedWheelCount() == 4;
        if (restAt < 0 && still) restAt = now;
        if (restAt >= 0) movedAfterRest = std::max(movedAfterRest, speed);
        auto* win = engine::FindFirstObjectByType<game::CarVolumeWin>();
        auto* box = win ? win->GetComponent<engine::BoxCollider>() : nullptr;
        if (!box) return;
        engine::Vec3 at = win->transform().InverseTransformPoint(car->transform().position());
        onTarget = std::abs(at.x) < box->size.x / 2 && std::abs(at.z) < box->size.z / 2;
    }
};

// A won car comes to rest on the target, upright on its wheels, and stays there through the
// level-complete screen: it does not roll on into the target's rim. After the win the only hit
// heard is the touch-down of a car that jumps onto the target (track 12, a ramp level).
TEST(SoundSession, AWonCarComesToRestOnTheTargetWithoutAnotherHit) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_rest_" + std::to_string(::getpid()));
    for (const char* level : {"track:1", "track:5", "track:8", "track:12", "ramp:4"}) {
        SCOPED_TRACE(level);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Heard heard;
        Parking parked;
        Play(dir, "rest.script", {"--autopilot", "--level", level}, heard, dir / "rest.wav",
             std::ref(parked));
        Recording r = ReadRecording(dir / "rest.wav");
        ASSERT_GE(parked.wonAt, 0);
        EXPECT_GE(parked.restAt, 0) << "never came to rest";
        EXPECT_LT(parked.restAt - parked.wonAt, 3) << "still moving at the camera pull-back";
        EXPECT_LT(parked.movedAfterRest, 0.1f);
        EXPECT_TRUE(parked.onTarget);
        double jingle = -1, thump = -1;
        for (const auto& [at, clip] : r.cues) {
            if (clip == "WinJingle") jingle = at;
            if (clip == "LandingThump") thump = at;
            if (clip == "Impact" && jingle >= 0) {
                EXPECT_LT(at - thump, 0.1) << "a hit " << at - jingle << " s after the win";
            }
        }
        EXPECT_GE(jingle, 0);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
