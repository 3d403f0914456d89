#pragma once
// The command line of the platform shell.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The largest --size side taken; the window is further held to what the display and GL allow.
constexpr int kMaxWindowSide = 8192;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;    // empty: the default data folder
    long long frames = -1;  // -1: until the window closes
    double fixedDt = 0;     // 0: real time
    std::string logLevel = "info";
    std::string scene;  // empty: the menu
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was passed: it wins over the remembered window
    bool autopilot = false;
    // --autopilot-variant SPEED,SHIFT: the autopilot's speed targets times SPEED and its line
    // SHIFT metres to the right (the level tools' tolerance measure).
    float autopilotSpeed = 1;
    float autopilotShift = 0;
    std::string script;
    std::string replay;            // --replay FILE: play a recorded run again
    std::vector<std::string> ads;  // --ads settings for the simulated ad network
    // --level track:N / ramp:N (one-based): start that level as if chosen in the menu.
    int levelMode = -1;  // -1 none, else the game mode's integer (0 track, 1 ramp)
    int levelIndex = 0;  // zero-based
    // --quality low|medium|high: the graphics level a player who has not chosen one starts on,
    // whatever the renderer (-1: the renderer's own).
    int quality = -1;
    // --record-audio FILE: what the session sounds like, in game time, as a WAV on exit.
    std::string recordAudio;
};

// Parses argv; on a bad option or value returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
