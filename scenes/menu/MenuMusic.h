#pragma once
// The menu's music loop, synthesised when the menu first needs it: an eight-bar groove in A minor
// (bass, pad and a plucked arpeggio over a soft kick), made for the game and free to ship.
#include "engine/audio/AudioClip.h"

namespace scenes::menu {

const engine::AudioClipPtr& MenuMusicLoop();

}  // namespace scenes::menu
