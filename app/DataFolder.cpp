/*
 * Finds the folders the game works from: the profile's data folder, which it creates and checks,
 * and the content folder.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    if (xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/velkaro";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/velkaro";
}

bool PrepareDataFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        error = "not a folder";
        return false;
    }
    // Creating files in a folder takes search permission as well as write permission.
    if (access(path.c_str(), W_OK | X_OK) != 0) {
        error = "not writable";
        return false;
    }
    return true;
}

std::string FindContentFolder(const std::string& binaryFolder, const std::string& builtIn) {
    if (!binaryFolder.empty()) {
        std::error_code ec;
        // A binary in /opt/velkaro/bin looks in /opt/velkaro/share/velkaro/content.
        auto installed =
            std::filesystem::path(binaryFolder) / ".." / "share" / "velkaro" / "content";
        if (std::filesystem::is_directory(installed, ec))
            return std::filesystem::weakly_canonical(installed, ec).string();
    }
    return builtIn;
}

}  // namespace app
