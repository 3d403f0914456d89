/*
 * Holds the one run being played back in a static state, and swaps the profile's selection and the
 * autopilot flag for the run's while it lasts. Start saves the old values, overwrites them and
 * stores the run; Stop puts them back and does nothing when no run is stored. A stored run is what
 * marks a playback as active.
 */
#include "game/replay/Replay.h"

#include "engine/core/Application.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/UserData.h"
#include "game/services/AppEventTracker.h"

namespace game {

namespace {
struct State {
    std::optional<RunRecord> run;
    RunRecord playback;
    // The profile's choice and the autopilot flag as they were before the playback.
    GameMode mode = GameMode::Track;
    int track = 0;
    int car = 0;
    bool autopilot = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Replay::Start(RunRecord run) {
    State& s = S();
    // Saved by the first Start only: a second one before Stop would take the earlier run's choice
    // for the player's.
    if (!s.run) {
        s.autopilot = engine::Application::autopilot;
        if (UserData* user = UserData::current.get()) {
            s.mode = user->currentModeSelected;
            s.track = user->currentTrackSelected;
            s.car = user->currentCarSelected;
        }
    }
    if (UserData* user = UserData::current.get()) {
        user->currentModeSelected = run.mode == "ramp" ? GameMode::FallBreak : GameMode::Track;
        // Levels count from one, the profile's tracks from zero: level 3 selects track 2.
        user->currentTrackSelected = run.levelNumber - 1;
        user->currentCarSelected = run.carIndex;
    }
    // The run drives, whoever drove it.
    engine::Application::autopilot = false;
    AppEventTracker::muted = true;
    s.playback = RunRecord{};
    s.run = std::move(run);
}

void Replay::Stop() {
    State& s = S();
    if (!s.run) return;
    s.run.reset();
    engine::Application::autopilot = s.autopilot;
    AppEventTracker::muted = false;
    if (UserData* user = UserData::current.get()) {
        user->currentModeSelected = s.mode;
        user->currentTrackSelected = s.track;
        user->currentCarSelected = s.car;
    }
}

bool Replay::active() {
    return S().run.has_value();
}

// Points into the shared state, so it is good only until Stop.
const RunRecord* Replay::run() {
    return S().run ? &*S().run : nullptr;
}

bool Replay::ghostsEnabled() {
    return engine::Prefs::GetInt("ghost_car", 1) != 0;
}

void Replay::SetGhostsEnabled(bool on) {
    engine::Prefs::SetInt("ghost_car", on ? 1 : 0);
}

RunRecord& Replay::playback() {
    return S().playback;
}

}  // namespace game
