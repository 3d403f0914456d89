/*
 * Puts one clamped sound volume on the mixer's two sound groups and turns a moving slider value
 * into clicks.
 */
#include "game/audio/Volumes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "game/ui/OneShotUIAudioHandler.h"

namespace game::sound {

void ApplySoundVolume(float volume) {
    engine::AudioSystem* mixer = engine::AudioSystem::Current();
    if (!mixer) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    mixer->SetGroupVolume(engine::AudioGroup::Effects, volume);
    mixer->SetGroupVolume(engine::AudioGroup::Interface, volume);
}

int SliderTicks::Step(float value) {
    // Rounds to the nearest tenth: 0.24 gives step 2 and 0.26 gives step 3.
    return int(std::floor(std::clamp(value, 0.0f, 1.0f) * 10 + 0.5f));
}

bool SliderTicks::Moved(float value) {
    int step = Step(value), was = step_;
    step_ = step;
    // A jump across several tenths still counts as one move.
    return was >= 0 && step != was;
}

void SliderTicks::Follow(float value) {
    if (Moved(value))
        if (OneShotUIAudioHandler* ui = OneShotUIAudioHandler::current) ui->PlayButtonClick();
}

}  // namespace game::sound
