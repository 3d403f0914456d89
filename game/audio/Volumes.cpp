#include "game/audio/Volumes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace game::sound {

void ApplySoundVolume(float volume) {
    engine::AudioSystem* mixer = engine::AudioSystem::Current();
    if (!mixer) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    mixer->SetGroupVolume(engine::AudioGroup::Effects, volume);
    mixer->SetGroupVolume(engine::AudioGroup::Interface, volume);
}

int SliderTicks::Step(float value) {
    return int(std::floor(std::clamp(value, 0.0f, 1.0f) * 10 + 0.5f));
}

bool SliderTicks::Moved(float value) {
    int step = Step(value);
    if (step == step_) return false;
    step_ = step;
    return true;
}

}  // namespace game::sound
