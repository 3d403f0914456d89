#pragma once
// Pictures the game renders from its own content (car tiles, level thumbnails), kept in the
// data folder so they are made once: each file is named after the sanitised id and a hash of
// the content it shows, so a changed car or level gets a fresh picture. Nothing is written
// outside <data folder>/<folder>.
#include <cstdint>
#include <string>

namespace game {

class ThumbnailCache {
public:
    // Letters, digits, '-' and '_' kept, anything else '_'; at most 64 characters; never
    // empty, never "." or "..", so a name from data cannot leave its folder.
    static std::string SanitiseId(const std::string& id);
    // 64-bit FNV-1a of the text, as 16 hex digits.
    static std::string Hash(const std::string& text);
    // <data folder>/<folder>/<sanitised id>-<hash>.png, creating the folder; `folder` is
    // sanitised segment by segment.
    static std::string PathFor(const std::string& folder, const std::string& id,
                               const std::string& content);
    // The folder itself (created), for tools that name their own files.
    static std::string Folder(const std::string& folder);
};

}  // namespace game
