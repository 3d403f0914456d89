// What a player hears in a whole session, captured at the mixer of the real program: every clip
// that starts, with its group, from the menu through a level to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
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

// One launch of the game, headless with the autopilot, driven by a script of tests/app/sound/.
void Play(const fs::path& dir, const std::string& scriptName, std::vector<std::string> extra,
          Heard& heard) {
    std::string script = std::string(VELKARO_SOURCE_DIR) + "/tests/app/sound/" + scriptName;
    std::vector<std::string> args{"--headless", "--data-dir",  dir.string(), "--fixed-dt",
                                  "0.02",       "--autopilot", "--script",   script};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    ForgetProcessState();
    Listener listen(heard);
    EXPECT_EQ(options ? app::Run(*options, std::ref(listen)) : -1, 0)
        << "a step of " << scriptName << " failed";
    if (engine::AudioSystem* mixer = engine::AudioSystem::Current()) mixer->onPlay = nullptr;
    ForgetProcessState();
}

// The menu, the settings screen, two walled levels (one paused) chosen and won through the menu,
// then a ramp level's jump: each kind of event sounds in its group. Headless runs make no music
// (it is never heard there); the play scene's own sound test covers it.
TEST(SoundSession, EveryEventOfASessionReachesTheMixer) {
    fs::path dir = fs::temp_directory_path() / ("velkaro_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Heard heard;
    Play(dir, "session.script", {}, heard);
    Play(dir, "jump.script", {"--level", "ramp:1"}, heard);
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
}

}  // namespace
}  // namespace app
