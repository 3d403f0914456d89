#pragma once
// Reads level files into LevelDefinitions. Every problem is reported with the file, the place
// in it (a JSON pointer such as /splines/0/pieces/2/kind) and the reason; a file with an error
// yields no definition, warnings (unknown keys, odd but usable values) leave it usable. A
// level past its budgets (LevelBudget) is refused before anything of it is built.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonReader.h"
#include "game/session/LevelDefinition.h"

namespace game {

using LevelIssue = engine::data::Issue;

// What one level may hold, well above the largest shipped level (content/levels/README.md).
struct LevelBudget {
    static constexpr int64_t kPieces = 64;
    static constexpr int64_t kSegments = 1000;
    static constexpr int64_t kBodies = 1500;
    static constexpr int64_t kBricks = 1000;
    static constexpr int64_t kTriangles = 500000;
    static constexpr double kSplineLength = 10000;  // metres
};

// The size of a level as its budgets count it.
struct LevelSize {
    int64_t pieces = 0, segments = 0, bodies = 0, bricks = 0, triangles = 0;
    double splineLength = 0;  // metres along the points of the longest spline
};
LevelSize MeasureLevel(const LevelDefinition& level);

struct LevelLoadResult {
    std::optional<LevelDefinition> level;
    std::vector<LevelIssue> issues;

    bool ok() const { return level.has_value(); }
    int errorCount() const;
    int warningCount() const;
    // The issues, one per line.
    std::string Report() const;
};

class LevelLoader {
  public:
    // Parses `text` as the content of `file` (the name labels the messages and, when it is a
    // level's name, says the level's mode and number).
    static LevelLoadResult Parse(const std::string& text, const std::string& file);
    static LevelLoadResult LoadFile(const std::string& path);

    // The level files of one mode in a folder, "track_NN.json" or "ramp_NN.json", one slot per
    // number from 01 to the highest present: a missing number gives a failed slot, so the
    // levels after it keep their numbers. Each result is logged as it is read.
    static std::vector<LevelLoadResult> LoadMode(const std::string& folder, GameMode mode);
    // The level number (1..99) a file name of `mode` gives, or -1 when it names no level.
    static int NumberFromName(const std::string& fileName, GameMode mode);
    // The shipped folder (the content folder's levels/).
    static std::string DefaultFolder();
    // What the text of a level file may hold.
    static engine::data::Limits Limits();
};

}  // namespace game
