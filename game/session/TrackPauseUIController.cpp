/*
 * Links the settings controls to the profile, the audio and the graphics quality, and stops the
 * clock while the in-game copy is enabled. Start hooks up the sliders and then moves them to the
 * stored volumes. From then on each slider change updates its label and fill image, the sound
 * itself, the profile and the tick helper in one handler. The clock follows enabling and disabling
 * alone, so closing the screen needs no separate resume step.
 */
#include "game/session/TrackPauseUIController.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/profile/UserData.h"
#include "game/ui/SimpleSlider.h"

namespace game {
namespace {

constexpr int kMenuScene = 0;
constexpr int kLowQuality = 0;
constexpr int kHighQuality = 2;

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

std::string TrackPauseUIController::PercentText(float value) {
    // The small nudge keeps 0.29 (0.28999...) at "29%", as a player would read it.
    return std::to_string(static_cast<int>(std::floor(value * 100 + 1e-4f))) + "%";
}

void TrackPauseUIController::OnEnable() {
    if (isIngame) engine::Engine::Current().clock().timeScale = 0;
}

void TrackPauseUIController::OnDisable() {
    if (isIngame) engine::Engine::Current().clock().timeScale = 1;
}

void TrackPauseUIController::Start() {
    current = UserData::current.get();
    // The sliders keep these handlers, so they hold a checked reference instead of a bare pointer
    // to the screen.
    engine::Ref<TrackPauseUIController> self(this);
    if (musicSlider)
        musicSlider->OnValueChanged = [self](float v) {
            if (self) self->OnMusicSliderUpdate(v);
        };
    if (soundSlider)
        soundSlider->OnValueChanged = [self](float v) {
            if (self) self->OnSoundSliderUpdate(v);
        };
    // Without a profile the sliders still change the sound, but nothing is stored.
    if (!current) return;
    // The tick helpers get the stored volumes before the sliders are moved to them, so they start
    // from the same value.
    soundTicks_.Reset(current->soundVolume);
    musicTicks_.Reset(current->musicVolume);
    if (soundSlider) soundSlider->SetNormalizedValue(current->soundVolume);
    if (musicSlider) musicSlider->SetNormalizedValue(current->musicVolume);
    // A stored quality other than 0 or 1 hides both images.
    SetShown(imgGraphicHigh, current->graphicQuality == 1);
    SetShown(imgGraphicLow, current->graphicQuality == 0);
}

void TrackPauseUIController::OnMusicSliderUpdate(float value) {
    if (textMusicVolume) textMusicVolume->text = PercentText(value);
    if (filledImageMusicVolume) filledImageMusicVolume->fillAmount = value;
    if (current) current->musicVolume = value;
    // Both the provider and the source it returns may be missing, for example when no menu is
    // present.
    if (menuMusicSource)
        if (engine::AudioSource* music = menuMusicSource()) music->volume = value;
    musicTicks_.Follow(value);
}

void TrackPauseUIController::OnSoundSliderUpdate(float value) {
    if (textSoundVolume) textSoundVolume->text = PercentText(value);
    if (filledImageSoundVolume) filledImageSoundVolume->fillAmount = value;
    sound::ApplySoundVolume(value);
    if (current) current->soundVolume = value;
    soundTicks_.Follow(value);
}

void TrackPauseUIController::Continue() {
    // Deactivating runs OnDisable, which sets an in-game clock going again.
    gameObject().SetActive(false);
}

void TrackPauseUIController::BackHome() {
    engine::Engine::Current().scenes().LoadSceneAsync(kMenuScene);
}

void TrackPauseUIController::ShowGraphic(bool high) {
    SetShown(imgGraphicHigh, high);
    SetShown(imgGraphicLow, !high);
}

void TrackPauseUIController::OnClickGraphicQuality() {
    // Start may have found no profile, so it is looked up again before the click is ignored.
    if (!current) current = UserData::current.get();
    if (!current) return;
    // The profile stores 0 or 1 while the engine levels used are 0 and 2: a click at 0 stores 1
    // and sets level 2, and the next click returns both to 0.
    bool toHigh = current->graphicQuality == 0;
    current->graphicQuality = toHigh ? 1 : 0;
    current->graphicQualityChosen = true;
    engine::QualitySettings::SetQualityLevel(toHigh ? kHighQuality : kLowQuality);
    ShowGraphic(toHigh);
    if (isIngame) engine::VehicleSystem::Current().SetCollisionParticles(toHigh);
}

}  // namespace game
