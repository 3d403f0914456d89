#pragma once
// The menu's music loop, synthesised when the menu first needs it: an eight-bar groove in A minor
// (bass, pad and a plucked arpeggio over a soft kick), made for the game and free to ship.
#include <functional>

#include "engine/audio/AudioClip.h"

namespace scenes::menu {

// The loop is kept while the menu plays it and made again when the menu comes back.
engine::AudioClipPtr MenuMusicLoop();
// Starts making the loop on a worker thread; the returned call waits for it.
std::function<engine::AudioClipPtr()> MenuMusicLoopLater();

}  // namespace scenes::menu
