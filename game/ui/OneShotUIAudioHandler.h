#pragma once
// The interface's sound player: a button click and the pop-up chime, played over each other.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class OneShotUIAudioHandler : public engine::Component {
  public:
    static OneShotUIAudioHandler* current;

    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr audioClipButtonClick;
    engine::AudioClipPtr audioClipPopupShop;

    void Awake() override { current = this; }
    // A destroyed player must not stay reachable through `current`.
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }

    void PlayButtonClick();
    void PlayPopupShow();

  private:
    void PlayOnce(const engine::AudioClipPtr& clip);
};

}  // namespace game
