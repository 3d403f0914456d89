#pragma once
// Where runs are kept: `<data>/runs/`, the last run of each level and the best of each level
// and car. A file is written whole under a temporary name and then renamed, so a crash never
// leaves half a run.
#include <optional>
#include <string>

#include "game/replay/RunRecord.h"

namespace game {

class RunFiles {
  public:
    static std::string Folder();
    static std::string LastPath(const std::string& mode, int levelNumber);
    static std::string BestPath(const std::string& mode, int levelNumber, const std::string& carId);

    static bool Save(const std::string& path, const RunRecord& run);
    // Nothing, with `error` set, when the file is missing or is no run.
    static std::optional<RunRecord> Load(const std::string& path, std::string& error);
    // Keeps `run` as the level's last run, and as the best of its level and car when it won
    // faster than the one kept (or none is kept). True when it became the best.
    static bool Keep(const RunRecord& run);
    // Whether `candidate` beats `kept`: a win beats anything else, then the shorter time.
    static bool Better(const RunRecord& candidate, const RunRecord& kept);

    // Whether the run can be played again exactly by this build with this content: the same
    // build, the level file unchanged, the car in the catalogue. False with the reason, as
    // the player should read it.
    static bool Playable(const RunRecord& run, std::string& why);
    // The level file's path for a run's mode and number, and the hash of its text now ("" when
    // it cannot be read).
    static std::string LevelPath(const std::string& mode, int levelNumber);
    static std::string LevelHash(const std::string& path);
};

}  // namespace game
