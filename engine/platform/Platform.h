#pragma once
// The window, its GL context and the event pump. One Platform serves the desktop window, SDL's
// offscreen driver (set SDL_VIDEODRIVER=offscreen: EGL on Mesa, no X server) and, with
// `headless`, a null backend that opens nothing and draws nothing.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class RenderDevice;

// Where the window sits on the desktop, in window coordinates (not drawable pixels).
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

struct PlatformOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool hasPosition = false;  // false: centred on the first display
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool clampToDisplay = false;  // a remembered window: keep it on the display's usable area
    std::string title = "Velkaro";
    std::string iconFile;      // a PNG for the window's icon; empty or unreadable: none
    bool recordAudio = false;  // record the sound in game time instead of opening a device
};

// Keeps a remembered window usable on the desktop it opens on: no larger than the usable
// area, and with its top-left corner inside it.
WindowGeometry ClampWindowToDisplay(WindowGeometry window, int areaX, int areaY, int areaWidth,
                                    int areaHeight);

class Platform {
  public:
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the window and the GL 3.3 core context, creates the render device and installs
    // the input, render and audio systems into the current engine. Without a context it logs
    // a clear error naming --headless and returns false.
    bool Init(const PlatformOptions& options);
    // Handles pending window and input events. False once the window was closed. Losing focus
    // or being minimised pauses the application, coming back resumes it; F11 toggles desktop
    // fullscreen.
    bool PumpEvents(Engine& engine);
    // Brings the window to the front (restored if minimised).
    void Raise();
    // Shows the frame the render system drew.
    void Present();
    // Returns once the GL driver has carried out everything asked of it (for timing frames).
    void Finish();
    // Writes the last drawn frame as PNG. False (with a log line) headless or on failure.
    // Taken before Present, or after it while frames are kept (KeepFrames).
    bool SaveScreenshot(const std::string& pngPath);
    // Keeps a copy of every frame, so that a screenshot after Present still shows it (it
    // costs a full-frame copy a frame).
    void KeepFrames(bool keep);
    void Shutdown();

    bool headless() const { return headless_; }
    // A window on a real display (not headless, not SDL's offscreen driver).
    bool onDisplay() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // The window's place and size as the player left it (the size before fullscreen when in
    // fullscreen); none headless.
    std::optional<WindowGeometry> windowGeometry() const;

    RenderDevice* device() const { return device_.get(); }

  private:
    struct Window;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    bool headless_ = true;
    bool videoInit_ = false;
    WindowGeometry windowed_;  // the windowed place while in fullscreen
};

}  // namespace engine
