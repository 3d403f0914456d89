#pragma once
// The command line of the platform shell.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;  // empty: the default data folder
    long long frames = -1;  // -1: until the window closes
    double fixedDt = 0;   // 0: real time
    std::string logLevel = "info";
    std::string scene;    // empty: the menu
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was passed: it wins over the remembered window
    bool autopilot = false;
    std::string script;
    std::vector<std::string> ads;  // --ads settings for the simulated ad network
};

// Parses argv; on a bad option or value returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
