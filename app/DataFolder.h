#pragma once
#include <string>

namespace app {

// $XDG_DATA_HOME/velkaro, or ~/.local/share/velkaro.
std::string DefaultDataFolder();
// Creates the folder and its parents; false (with `error`) when it cannot be used.
bool PrepareDataFolder(const std::string& path, std::string& error);

// The game's content folder: `<prefix>/share/velkaro/content` when the binary runs from an
// installed `<prefix>/bin`, else the content folder built in (the source tree's).
std::string FindContentFolder(const std::string& binaryFolder, const std::string& builtIn);

}  // namespace app
