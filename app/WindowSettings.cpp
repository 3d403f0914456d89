/*
 * Carries the window's size, place and fullscreen flag between runs: one function writes them
 * under five keys, the other reads them back into the start-up options.
 */
#include "app/WindowSettings.h"

#include "app/Options.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {

constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kFullscreen = "window_fullscreen";

}  // namespace

void ApplyRememberedWindow(const engine::KeyValueStore& store, const Options& options,
                           engine::PlatformOptions& out) {
    out.width = options.width;
    out.height = options.height;
    // A lone width or height counts as nothing remembered. Returning here leaves the position,
    // fullscreen and clamp fields as the caller set them.
    if (options.sizeGiven || !store.HasKey(kWidth) || !store.HasKey(kHeight)) return;
    int width = store.GetInt(kWidth), height = store.GetInt(kHeight);
    // Checked before anything is copied, so a stored 1280 by 40 gives the size in the options, not
    // a mix of both.
    if (width < 64 || height < 64) return;  // nonsense in the store: keep the defaults
    out.width = width;
    out.height = height;
    out.hasPosition = store.HasKey(kX) && store.HasKey(kY);
    out.x = store.GetInt(kX);
    out.y = store.GetInt(kY);
    out.fullscreen = store.GetInt(kFullscreen) != 0;
    out.clampToDisplay = true;
}

void RememberWindow(engine::KeyValueStore& store, const engine::WindowGeometry& window) {
    store.SetInt(kWidth, window.width);
    store.SetInt(kHeight, window.height);
    store.SetInt(kX, window.x);
    store.SetInt(kY, window.y);
    store.SetInt(kFullscreen, window.fullscreen ? 1 : 0);
}

}  // namespace app
