#pragma once
// A full-screen black fade: to black, a hold, and back.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUIController.h"

namespace engine {
class Image;
}

namespace game {

class TrackTransitionUIController : public BaseUIController {
  public:
    engine::Ref<engine::Image> imageFade;
    bool fadeInCompleted = false;   // not saved
    bool fadeOutCompleted = false;  // not saved
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    float fullDarkDuration = 0.1f;

    void SetDurations(float fadeIn, float fadeOut, float dark);
    void PlayFade();

  private:
    engine::Sequence sequence_;
};

}  // namespace game
