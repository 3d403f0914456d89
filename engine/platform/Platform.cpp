/*
 * Connects the engine to SDL and OpenGL: it opens the window and context, feeds input to the
 * engine and shows finished frames. Init must succeed before the rest has an effect; with no
 * window or device the other methods do nothing or return a neutral result. In headless mode it
 * only sets up the systems and opens no window. PumpEvents turns SDL events into Input::Simulate
 * calls and keeps Screen in step with the drawable size. Screen and the current Engine are shared
 * state, and Shutdown takes things down in the reverse order of their dependencies.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Letters, digits and function keys are mapped by offset, so those runs in KeyCode must stay
// contiguous and in SDL's order: SDLK_c lies 2 after SDLK_a and becomes A + 2. A key without a
// mapping gives None.
KeyCode ToKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        // Both enter keys arrive as Return, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Face buttons are named by their place on the pad, not by their label. A button without a
// counterpart gives Count.
GamepadButton ToButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return GamepadButton::Count;
    }
}

// A CPU rasteriser (Mesa's llvmpipe or softpipe, a software fallback) pays for every pixel
// the shaders touch: start on the low level there.
void DetectSoftwareRenderer() {
    // Needs a current GL context. Without one glGetString returns null, which is read as an empty
    // name and matches none of the words below.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    std::string lower = name;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool software = false;
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (lower.find(word) != std::string::npos) software = true;
    QualitySettings::softwareRenderer = software;
    QualitySettings::SetQualityLevel(QualitySettings::RecommendedLevel());
    Log::Info("GL renderer " + name + (software ? " (software: low quality level)" : ""));
}

}  // namespace

// Holds the SDL handles so that the header needs no SDL types. They are raw and have no destructor
// of their own; Shutdown releases them.
struct Platform::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our id (1.., 0 is the mouse)
};

// Defined here and not in the header because unique_ptr<Window> needs the complete Window type to
// destroy it.
Platform::Platform() = default;
Platform::~Platform() {
    Shutdown();
}

// The steps depend on each other: video system, GL attributes, window, context, device, then the
// systems that use the device. A failure after the video system has started goes through Shutdown,
// which copes with a half-built state.
bool Platform::Init(const PlatformOptions& options) {
    headless_ = options.headless;
    // The requested size holds for headless runs; with a window, the real drawable size replaces
    // it further down.
    Screen::width = options.width;
    Screen::height = options.height;
    Engine& engine = Engine::Current();
    engine.headless = headless_;
    engine.System<InputSystem>();
    auto& audio = engine.System<AudioSystem>();
    if (options.recordAudio) audio.Record();
    if (headless_) {
        engine.System<UiSystem>().SetSink(&engine.System<RenderSystem>());
        audio.Open(true);
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video system (") + SDL_GetError() +
                   "); run with --headless to play without a window.");
        return false;
    }
    videoInit_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scenes draw into targets of their own and the window only takes the finished frame, so
    // its framebuffer needs neither depth nor stencil (a full-window buffer each).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window_ = std::make_unique<Window>();
    WindowGeometry place{options.x, options.y, options.width, options.height, false};
    SDL_Rect area;
    // Usable bounds leave out areas the desktop reserves, such as a taskbar. If the query fails,
    // the requested geometry is kept.
    if (options.clampToDisplay && SDL_GetDisplayUsableBounds(0, &area) == 0) {
        // Without a remembered position the area's corner merely serves as a valid start for the
        // clamp. Only the clamped size is used then, and the window is centred.
        if (!options.hasPosition) place.x = area.x, place.y = area.y;
        WindowGeometry clamped = ClampWindowToDisplay(place, area.x, area.y, area.w, area.h);
        if (options.hasPosition) place = clamped;
        place.width = clamped.width, place.height = clamped.height;
    }
    int x = options.hasPosition ? place.x : SDL_WINDOWPOS_CENTERED;
    int y = options.hasPosition ? place.y : SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_->window =
        SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
    Screen::fullScreen = options.fullscreen;
    windowed_ = {x, y, place.width, place.height, false};
    // Asks SDL where the window really went, since x and y may hold just the centring marker and
    // not a coordinate.
    if (window_->window && !options.fullscreen)
        SDL_GetWindowPosition(window_->window, &windowed_.x, &windowed_.y);
    if (window_->window && !options.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
            SDL_SetWindowIcon(window_->window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("No window icon (" + options.iconFile + ": " + IMG_GetError() + ")");
        }
    }
    // A failed window leaves the context null as well, so the check below catches both failures.
    if (window_->window) window_->context = SDL_GL_CreateContext(window_->window);
    if (!window_->context) {
        // The error text is read before Shutdown, whose own SDL calls could replace it.
        Log::Error(std::string("No OpenGL 3.3 context (") + SDL_GetError() +
                   "); run with --headless to play without a renderer.");
        Shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(window_->window, window_->context);
    // Adaptive vsync where the driver has it, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // Comes after the context is made current, because GL calls have no effect without one.
    device_ = CreateGlDevice();
    if (!device_) {
        Shutdown();
        return false;
    }
    DetectSoftwareRenderer();
    // On a high-DPI display the drawable has more pixels than the window has units, so the render
    // size must come from here and not from the window size.
    int w, h;
    SDL_GL_GetDrawableSize(window_->window, &w, &h);
    // No larger than GL can draw into, nor (on a real display) than the display.
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    int maxW = std::min(viewport[0], renderbuffer), maxH = std::min(viewport[1], renderbuffer);
    SDL_Rect bounds;
    if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen" &&
        SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        maxW = std::min(maxW, bounds.w), maxH = std::min(maxH, bounds.h);
    // A limit of 0 means the query gave nothing, and the size is then left alone. A drawable of
    // 5000x3000 with limits of 3840x2160 is cut to 3840x2160.
    if (maxW > 0 && maxH > 0 && (w > maxW || h > maxH)) {
        Log::Warning("The window of " + std::to_string(w) + "x" + std::to_string(h) +
                     " is larger than the display and GL allow; it is " +
                     std::to_string(std::min(w, maxW)) + "x" + std::to_string(std::min(h, maxH)));
        SDL_SetWindowSize(window_->window, std::min(place.width, maxW),
                          std::min(place.height, maxH));
        // The window manager may delay or refuse the resize, so the size is read again and still
        // cut to the limits.
        SDL_GL_GetDrawableSize(window_->window, &w, &h);
        w = std::min(w, maxW), h = std::min(h, maxH);
    }
    Screen::width = w, Screen::height = h;
    // The render system gets a plain pointer to a device owned by this class, so device_ must
    // outlive it. The UI sink is set afterwards so that it points at the newly installed system.
    engine.InstallSystem(std::make_unique<RenderSystem>(device_.get()));
    engine.System<UiSystem>().SetSink(&engine.System<RenderSystem>());
    audio.Open(false);
    Screen::hasTouchScreen = SDL_GetNumTouchDevices() > 0;
    float dpi = 0;
    // If the display gives no usable value, Screen keeps the one it had. The same goes for the
    // refresh rate, where SDL uses 0 for unknown.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::dpi = dpi;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        Screen::refreshRate = mode.refresh_rate;
    Log::Info(std::string("Video driver ") + SDL_GetCurrentVideoDriver() + ", " +
              std::to_string(w) + "x" + std::to_string(h));
    // SDL falls back to drawing off screen when there is no display; say so unless asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen" && !(asked && *asked))
        Log::Warning(
            "No display found: the game draws off screen (no window). Set DISPLAY, or "
            "use --headless for runs without a picture.");
    return true;
}

// On a 1920x1040 area at (0, 0), an 800x600 window at (1800, -50) moves to (1120, 0): x may be at
// most 1920 - 800, and y may not be negative. An empty area returns the window unchanged.
WindowGeometry ClampWindowToDisplay(WindowGeometry w, int areaX, int areaY, int areaWidth,
                                    int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0) return w;
    // Sizes are settled first because the range allowed for the position depends on them. A side
    // shorter than 64 is raised to 64.
    w.width = std::clamp(w.width, 64, std::max(64, areaWidth));
    w.height = std::clamp(w.height, 64, std::max(64, areaHeight));
    // Slide the window back so that all of it is on the area.
    w.x = std::clamp(w.x, areaX, areaX + areaWidth - w.width);
    w.y = std::clamp(w.y, areaY, areaY + areaHeight - w.height);
    return w;
}

bool Platform::onDisplay() const {
    if (!window_ || !window_->window) return false;
    // SDL returns null here when the video system is not running.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen";
}

std::optional<WindowGeometry> Platform::windowGeometry() const {
    if (!window_ || !window_->window) return std::nullopt;
    WindowGeometry g;
    g.fullscreen = fullscreen();
    // While in fullscreen SDL would report the fullscreen size, so the remembered windowed place
    // is returned with the flag set.
    if (g.fullscreen) {
        g = windowed_;
        g.fullscreen = true;
        return g;
    }
    SDL_GetWindowPosition(window_->window, &g.x, &g.y);
    SDL_GetWindowSize(window_->window, &g.width, &g.height);
    return g;
}

// Asks SDL for the window's state and does not rely on Screen::fullScreen. The mask also contains
// the plain fullscreen bit, so either kind of fullscreen counts.
bool Platform::fullscreen() const {
    return window_ && window_->window &&
           (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Platform::SetFullscreen(bool on) {
    if (!window_ || !window_->window) return;
    // The second condition keeps a repeated call from overwriting the remembered place with the
    // fullscreen geometry.
    if (on && !fullscreen()) {
        // Remember the windowed place, so that leaving fullscreen (or the next run) finds it.
        SDL_GetWindowPosition(window_->window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_->window, &windowed_.width, &windowed_.height);
    }
    // Screen's width and height are not touched here; they follow when PumpEvents handles the size
    // change.
    SDL_SetWindowFullscreen(window_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::fullScreen = on;
}

void Platform::Raise() {
    if (headless_ || !window_ || !window_->window) return;
    // SDL also restores a maximised window with this call, so such a window returns to its normal
    // size.
    SDL_RestoreWindow(window_->window);
    SDL_RaiseWindow(window_->window);
}

// Empties the whole queue even after a close request, so input that came with it is still
// delivered. Headless runs have no window to close and get true.
bool Platform::PumpEvents(Engine& engine) {
    if (headless_ || !window_) return true;
    bool open = true;
    SDL_Event e;
    // A local copy used by pixel() to flip y. The resize case must update it too, or later mouse
    // events in the same batch would be flipped with the old height.
    int h = Screen::height;
    // With a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340): both are
    // doubled, then y is taken from 1440.
    auto pixel = [&](int x, int y) {
        // Window coordinates to drawable pixels, origin bottom-left.
        int ww, wh;
        SDL_GetWindowSize(window_->window, &ww, &wh);
        float sx = ww > 0 ? float(Screen::width) / ww : 1,
              sy = wh > 0 ? float(Screen::height) / wh : 1;
        return Vec2(x * sx, h - y * sy);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    // Minimising can send both of these events, so this block may run twice in a
                    // row. Coming back undoes the two states in the opposite order.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Keys released while away would otherwise stay held.
                        Input::Reset();
                        engine.SetApplicationFocused(false);
                        engine.SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetApplicationPaused(false);
                        engine.SetApplicationFocused(true);
                        break;
                    // Sent for resizes by the user and by the program alike. The event carries
                    // window units, so the drawable size is queried instead.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w, hh;
                        SDL_GL_GetDrawableSize(window_->window, &w, &hh);
                        Screen::width = w, Screen::height = hh;
                        h = hh;
                        break;
                    }
                }
                break;
            case SDL_KEYDOWN:
                // Without the repeat check, holding F11 would keep flipping the mode. The key is
                // still passed on to Input below.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen());
                if (!e.key.repeat) Input::SimulateKey(ToKey(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP:
                Input::SimulateKey(ToKey(e.key.keysym.sym), false);
                break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. They are skipped because the finger
                // events already report the same touch.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::SimulateMouseMove(pixel(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
                // Left is 0 and right is 1; the middle button and the extra side buttons all share
                // 2.
                int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
                // The pointer is moved first, so that the click counts at the place where it
                // happened.
                Input::SimulateMouseMove(pixel(e.button.x, e.button.y));
                Input::SimulateMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto& ids = window_->fingers;
                // SDL's finger ids can be large and arbitrary, so each new finger gets the lowest
                // free number from 1 up. With 1 and 3 in use, the next finger gets 2.
                if (e.type == SDL_FINGERDOWN && !ids.count(e.tfinger.fingerId)) {
                    int id = 1;
                    for (bool taken = true; taken; ++id) {
                        taken = false;
                        for (auto& [k, v] : ids) taken |= v == id;
                        if (!taken) break;
                    }
                    ids[e.tfinger.fingerId] = id;
                }
                auto it = ids.find(e.tfinger.fingerId);
                // A move or release of a finger whose press was not seen here is ignored.
                if (it == ids.end()) break;
                // SDL gives finger positions as fractions of the window with y down, so no pixel
                // conversion is needed: y = 0.25 on a height of 720 gives 540.
                Vec2 p(e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::SimulateTouch(it->second, p, phase);
                // Erased only after the Ended touch was sent, because the iterator supplies its
                // id. The number is then free for the next finger.
                if (e.type == SDL_FINGERUP) ids.erase(it);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // One pad is used at a time; further ones are ignored while it is open. SDL also
                // sends this event for pads already plugged in at start.
                if (!window_->pad) {
                    window_->pad = SDL_GameControllerOpen(e.cdevice.which);
                    Input::SimulateGamepadConnected(window_->pad != nullptr);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Here `which` is an instance id, while in the added event it is a device index.
                // The comparison keeps the removal of another pad from closing ours.
                if (window_->pad &&
                    SDL_GameControllerFromInstanceID(e.cdevice.which) == window_->pad) {
                    SDL_GameControllerClose(window_->pad);
                    window_->pad = nullptr;
                    Input::SimulateGamepadConnected(false);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                Input::SimulateGamepadButton(ToButton(e.cbutton.button),
                                             e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // SDL's range is -32768 to 32767, so the lowest value gives slightly less than -1
                // and is clamped below.
                float v = e.caxis.value / 32767.0f;
                // Indexed by SDL's axis number, so the order must match SDL_GameControllerAxis.
                // The check below keeps other numbers from reading past the end.
                static const GamepadAxis axes[] = {
                    GamepadAxis::LeftX,  GamepadAxis::LeftY,       GamepadAxis::RightX,
                    GamepadAxis::RightY, GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger};
                if (e.caxis.axis < 6) {
                    GamepadAxis a = axes[e.caxis.axis];
                    // Sticks report +Y down; the engine's +Y is up.
                    if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;
                    Input::SimulateGamepadAxis(a, std::clamp(v, -1.0f, 1.0f));
                }
                break;
            }
        }
    }
    return open;
}

void Platform::Present() {
    if (window_ && window_->window) SDL_GL_SwapWindow(window_->window);
}

void Platform::KeepFrames(bool keep) {
    if (device_) device_->SetKeepFrames(keep);
}

void Platform::Finish() {
    // glFinish blocks until the GPU is done, which costs speed if called in normal play.
    if (window_ && window_->window) glFinish();
}

// Reads the frame back at the current Screen size, puts the bytes into a temporary Texture and
// lets that write the PNG.
bool Platform::SaveScreenshot(const std::string& pngPath) {
    if (headless_ || !device_) {
        Log::Warning("No screenshot in headless mode: nothing is drawn.");
        return false;
    }
    Texture shot(Screen::width, Screen::height);
    std::vector<uint8_t> rgba;
    if (!device_->ReadPixels(nullptr, Rect(0, 0, float(Screen::width), float(Screen::height)),
                             rgba)) {
        Log::Error("Cannot read the frame back for the screenshot.");
        return false;
    }
    // Four bytes a pixel, so alpha sits at 3, 7, 11 and so on, which is where the loop below
    // starts and how it steps.
    shot.pixels() = std::move(rgba);
    // The frame may carry alpha from blending; a screenshot is opaque.
    for (size_t i = 3; i < shot.pixels().size(); i += 4) shot.pixels()[i] = 255;
    bool ok = shot.SavePng(pngPath);
    if (ok) Log::Info("Screenshot written to " + pngPath);
    return ok;
}

// Can run more than once, for instance after a failed Init and again from the destructor: the
// handles are reset and the flag cleared, so a second run finds nothing left to release.
void Platform::Shutdown() {
    // The engine may already be gone when the destructor runs, so its absence is accepted.
    if (Engine* e = Engine::TryCurrent()) {
        // The render system points at our device; hand it a null one before the device goes.
        if (device_ && e->FindSystem<RenderSystem>()) {
            e->InstallSystem(std::make_unique<RenderSystem>());
            // The UI still points at the replaced render system, so it must be given the new one.
            if (UiSystem* ui = e->FindSystem<UiSystem>()) ui->SetSink(&e->System<RenderSystem>());
        }
    }
    // Goes before the context, because GL objects can only be deleted while their context exists.
    device_.reset();
    if (window_) {
        if (window_->pad) SDL_GameControllerClose(window_->pad);
        // The context was created for this window, so it is deleted before the window is
        // destroyed.
        if (window_->context) SDL_GL_DeleteContext(window_->context);
        if (window_->window) SDL_DestroyWindow(window_->window);
        window_.reset();
    }
    // SDL counts subsystem starts, so this must match exactly one successful start in Init. The
    // flag ensures that, also for headless runs, which never start it.
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    videoInit_ = false;
}

}  // namespace engine
