#pragma once
// The pause screen: freezes play while it is open (time scale 0) and carries the player's
// settings, music and effects volume and high or low graphics, written straight into the
// profile and applied at once. A copy with `isIngame` cleared serves the menu and leaves the
// time scale and the car alone.
#include <functional>

#include "engine/core/Object.h"
#include "game/audio/Volumes.h"
#include "game/ui/BaseUIController.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class SimpleSlider;
class UserData;

class TrackPauseUIController : public BaseUIController {
  public:
    // The menu's background music while the menu controller exists, else null. Set by the
    // menu scene; the pause screen only turns it up or down.
    static inline std::function<engine::AudioSource*()> menuMusicSource;

    std::function<void()> OnContinue;  // not run by this screen's operations
    std::function<void()> OnBackHome;  // not run by this screen's operations
    engine::Ref<SimpleSlider> musicSlider;
    engine::Ref<SimpleSlider> soundSlider;
    engine::Ref<engine::Text> textMusicVolume;
    engine::Ref<engine::Text> textSoundVolume;
    engine::Ref<engine::Image> filledImageMusicVolume;
    engine::Ref<engine::Image> filledImageSoundVolume;
    engine::Ref<engine::Image> imgGraphicLow;
    engine::Ref<engine::Image> imgGraphicHigh;
    bool isIngame = true;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Continue();
    void BackHome();
    void OnClickGraphicQuality();

    // "55%" for 0.555: the whole part of the percentage.
    static std::string PercentText(float value);

  private:
    void OnMusicSliderUpdate(float value);
    void OnSoundSliderUpdate(float value);
    void ShowGraphic(bool high);

    UserData* current = nullptr;
    sound::SliderTicks musicTicks_, soundTicks_;
};

}  // namespace game
