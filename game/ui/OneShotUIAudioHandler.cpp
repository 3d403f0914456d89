/*
 * Both public calls go through one helper, which plays the clip as a one-shot on the referenced
 * source and stays silent when the source or clip is missing.
 */
#include "game/ui/OneShotUIAudioHandler.h"

#include "engine/audio/AudioSource.h"

namespace game {

OneShotUIAudioHandler* OneShotUIAudioHandler::current = nullptr;

void OneShotUIAudioHandler::PlayButtonClick() {
    PlayOnce(audioClipButtonClick);
}
void OneShotUIAudioHandler::PlayPopupShow() {
    PlayOnce(audioClipPopupShop);
}

void OneShotUIAudioHandler::PlayOnce(const engine::AudioClipPtr& clip) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

}  // namespace game
