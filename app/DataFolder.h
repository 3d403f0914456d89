#pragma once
#include <string>

namespace app {

// $XDG_DATA_HOME/velkaro, or ~/.local/share/velkaro.
std::string DefaultDataFolder();
// Creates the folder and its parents; false (with `error`) when it cannot be used.
bool PrepareDataFolder(const std::string& path, std::string& error);

}  // namespace app
