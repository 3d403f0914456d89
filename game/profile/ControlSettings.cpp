/*
 * Holds the control and camera choices in one shared object, which Load fills from the store and
 * Save writes back. Load passes stored values through the same setters the rest of the game uses,
 * so both meet the same limits. The camera height also carries a flag that decides whether it is
 * stored at all.
 */
#include "game/profile/ControlSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/PlayerCanvas.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {

// NaN needs its own test, because std::clamp would pass it through.
float Clamp(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

ControlSettings& ControlSettings::Current() {
    static ControlSettings settings;
    return settings;
}

void ControlSettings::SetScheme(int index) {
    if (index >= 0 && index < kSchemeCount) scheme = index;
}

void ControlSettings::SetCameraDistance(float d) {
    cameraDistance = Clamp(d, kMinDistance, kMaxDistance, cameraDistance);
}

void ControlSettings::SetCameraHeight(float h) {
    cameraHeight = Clamp(h, kMinHeight, kMaxHeight, cameraHeight);
    cameraHeightChosen = true;
}

// The default distance 8.5 gives (8.5 - 5) / 8 = 0.4375.
float ControlSettings::distance01() const {
    return (cameraDistance - kMinDistance) / (kMaxDistance - kMinDistance);
}
float ControlSettings::height01() const {
    return (cameraHeight - kMinHeight) / (kMaxHeight - kMinHeight);
}
void ControlSettings::SetDistance01(float t) {
    SetCameraDistance(kMinDistance + std::clamp(t, 0.0f, 1.0f) * (kMaxDistance - kMinDistance));
}
void ControlSettings::SetHeight01(float t) {
    SetCameraHeight(kMinHeight + std::clamp(t, 0.0f, 1.0f) * (kMaxHeight - kMinHeight));
}

void ControlSettings::SetOnScreenControls(int mode) {
    // The cast below relies on the engine's enum using the same 0..2 numbering.
    onScreenControls = mode >= 0 && mode <= 2 ? mode : 0;
    engine::PlayerCanvas::onScreenControls =
        static_cast<engine::OnScreenControls>(onScreenControls);
}

// Starts from the defaults, because SetScheme ignores a bad index and would otherwise leave the
// former scheme.
void ControlSettings::Load(const engine::KeyValueStore& store) {
    *this = ControlSettings{};
    SetScheme(store.GetInt(kSchemeKey, 0));
    SetOnScreenControls(store.GetInt(kOnScreenKey, 0));
    SetCameraDistance(store.GetFloat(kDistanceKey, kDefaultDistance));
    // SetCameraHeight marks the height as chosen, so it must not run for a missing key.
    if (store.HasKey(kHeightKey)) SetCameraHeight(store.GetFloat(kHeightKey, kDefaultHeight));
}

void ControlSettings::Save(engine::KeyValueStore& store) const {
    store.SetInt(kSchemeKey, scheme);
    store.SetInt(kOnScreenKey, onScreenControls);
    store.SetFloat(kDistanceKey, cameraDistance);
    // A leftover key would make the next Load treat the height as chosen.
    if (cameraHeightChosen)
        store.SetFloat(kHeightKey, cameraHeight);
    else
        store.DeleteKey(kHeightKey);
}

}  // namespace game
