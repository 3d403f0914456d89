/*
 * Defines the one shared volume, which starts at full level.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

float AudioListener::volume = 1.0f;

}  // namespace engine
