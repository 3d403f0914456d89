#pragma once
// The window as the player left it, kept in the key-value store beside the profile: size,
// place and fullscreen, restored at the next start.
#include "engine/platform/Platform.h"

namespace engine {
class KeyValueStore;
}

namespace app {

struct Options;

// Fills the window part of the platform options: --size wins, else the remembered window
// (which the platform clamps to the display it opens on), else the defaults.
void ApplyRememberedWindow(const engine::KeyValueStore& store, const Options& options,
                           engine::PlatformOptions& out);

// Writes the window's current place into the store (saved with the next store save).
void RememberWindow(engine::KeyValueStore& store, const engine::WindowGeometry& window);

}  // namespace app
