#pragma once
// Process-wide settings the platform shell applies: frame rate, quality level, screen.
#include <string>
#include <vector>

namespace engine {

class Application {
  public:
    static int targetFrameRate;      // -1: as fast as the platform allows
    static std::string dataPath;     // the persistent data folder
    static std::string contentPath;  // the game's read-only content (levels, cars)
    static std::string version;
    static bool isHeadless;
    static bool autopilot;  // the car drives itself (demo and end-to-end runs)
    // A file of the game's content, by its path inside the content folder.
    static std::string ContentFile(const std::string& relative);
    static void Quit();
    // Opens an address in the platform's viewer; logged when there is none.
    static void OpenURL(const std::string& url);
    // Opens the platform store's page of an application, by its reverse-DNS id, through the
    // desktop's handler of store links (started directly, never through a shell). Returns
    // false, after one log line, when the id is malformed or nothing can open the page.
    static bool OpenStorePage(const std::string& appId);
};

class QualitySettings {
  public:
    static int vSyncCount;
    static int GetQualityLevel();
    static void SetQualityLevel(int level);  // 0 low, 1 medium, 2 high
    static const std::vector<std::string>& names();
    // Set by the platform when the GL driver rasterises on the CPU. The platform then starts
    // on the level that holds 60 frames a second there (`RecommendedLevel()`); a level the
    // player picked still wins when the game applies it.
    static bool softwareRenderer;
    // A level to start on whatever the renderer (the shell's --quality; -1: none).
    static int startLevel;
    static int RecommendedLevel() {
        return startLevel >= 0 ? startLevel : softwareRenderer ? 0 : 2;
    }

  private:
    static int level_;
};

class Screen {
  public:
    static int width;
    static int height;
    static int refreshRate;  // of the current resolution
    static float dpi;
    static bool hasTouchScreen;  // the machine has a touch device (set by the platform)
    static bool fullScreen;
};

// Number and date texts are always produced and read in the invariant form; setting the
// culture records that the game asked for it.
class Culture {
  public:
    static void SetInvariant() { invariant_ = true; }
    static bool IsInvariant() { return invariant_; }

  private:
    static bool invariant_;
};

}  // namespace engine
