/*
 * Shifts a file into numbered older copies and measures file sizes, taking filesystem errors as
 * codes instead of exceptions.
 */
#include "engine/log/FileRotation.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

bool FileRotation::Rotate(const std::string& path, int keep) {
    std::error_code ec;
    auto numbered = [&](int n) { return path + "." + std::to_string(n); };
    fs::remove(numbered(keep), ec);
    // Goes from the oldest down so that each target name is free: with keep 3, ".2" moves to ".3",
    // then ".1" to ".2".
    for (int n = keep - 1; n >= 1; --n)
        if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
    if (keep < 1) {
        fs::remove(path, ec);
        return !ec;
    }
    fs::rename(path, numbered(1), ec);
    return !ec;
}

uint64_t FileRotation::SizeOf(const std::string& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : uint64_t(size);
}

}  // namespace engine
