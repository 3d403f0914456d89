#pragma once
// Reads level files into LevelDefinitions. Every problem is reported with the file, the place
// in it (a JSON pointer such as /splines/0/pieces/2/kind, or line:column for unreadable text)
// and the reason; a file with an error yields no definition, warnings (unknown keys, odd but
// usable values) leave it usable.
#include <optional>
#include <string>
#include <vector>

#include "game/session/LevelDefinition.h"

namespace game {

struct LevelIssue {
    bool error = true;
    std::string file;
    std::string where;  // JSON pointer, or "line L, column C"
    std::string reason;
    // "<file>: <where>: <reason>"
    std::string Text() const;
};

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
    // Parses `text` as the content of `file` (the name only labels the messages).
    static LevelLoadResult Parse(const std::string& text, const std::string& file);
    static LevelLoadResult LoadFile(const std::string& path);

    // The level files of one mode in a folder: "track_NN.json" or "ramp_NN.json", sorted by
    // number. Each result is logged (errors and warnings) as it is read.
    static std::vector<LevelLoadResult> LoadMode(const std::string& folder, GameMode mode);
    // The shipped folder (the content folder's levels/).
    static std::string DefaultFolder();
};

}  // namespace game
