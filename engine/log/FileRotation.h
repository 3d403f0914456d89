#pragma once
// Files the game appends to for ever (the log, the analytics journal) are rotated once they pass
// a size: "name" becomes "name.1", "name.1" becomes "name.2", and so on, the oldest past the
// kept count removed, so the data folder holds at most (kKeep + 1) x kMaxBytes of each.
#include <cstdint>
#include <string>

namespace engine {

struct FileRotation {
    static constexpr uint64_t kMaxBytes = 1 << 20;  // 1 MiB a file
    static constexpr int kKeep = 3;                 // older files kept beside the current one

    // Shifts `path` to "path.1" and the older ones along; false when the file stays.
    static bool Rotate(const std::string& path, int keep = kKeep);
    // The size of the file at `path`, 0 when there is none.
    static uint64_t SizeOf(const std::string& path);
};

}  // namespace engine
