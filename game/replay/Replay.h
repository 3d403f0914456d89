#pragma once
// A run being played back: the play scene that loads while one is set drives its car from the
// run instead of the player, keeps the profile, the rewards and the analytics out of it, and
// ends when the run does. What the run came to in the playback is kept beside it, so the two
// can be compared.
#include <functional>
#include <optional>
#include <string>

#include "game/replay/RunRecord.h"

namespace game {

class Replay {
  public:
    // Plays `run` in the next play scene. The profile's level and car choice are set to the
    // run's and given back by Stop.
    static void Start(RunRecord run);
    static void Stop();
    static bool active();
    static const RunRecord* run();

    // The same run as it goes again (filled by the recorder while the playback runs).
    static RunRecord& playback();

    // Whether a level shows the ghost of the best run (stored under "ghost_car", on unless
    // the player turned it off).
    static bool ghostsEnabled();
    static void SetGhostsEnabled(bool on);

    // Told once when the playback reaches its result.
    static inline std::function<void(const RunRecord& played)> onFinished;
};

}  // namespace game
