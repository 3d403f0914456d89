#pragma once
// The player's control and view choices that live beside the profile in the key-value store:
// the on-screen control scheme (buttons, tilt, wheel, joystick) and how far behind and how
// high the chase camera sits. Values out of their limits are brought inside them.
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

struct ControlSettings {
    static constexpr const char* kSchemeKey = "control_scheme";
    static constexpr const char* kDistanceKey = "camera_distance";
    static constexpr const char* kHeightKey = "camera_height";
    // When the on-screen driving controls show: 0 with touch, 1 always, 2 never.
    static constexpr const char* kOnScreenKey = "onscreen_controls";
    static constexpr int kSchemeCount = 4;
    static constexpr float kMinDistance = 5, kMaxDistance = 13, kDefaultDistance = 8.5f;
    static constexpr float kMinHeight = 1.5f, kMaxHeight = 6, kDefaultHeight = 3;

    int scheme = 0;            // 0 buttons, 1 tilt, 2 steering wheel, 3 joystick
    int onScreenControls = 0;  // 0 auto (with touch), 1 always, 2 never
    float cameraDistance = kDefaultDistance;
    float cameraHeight = kDefaultHeight;
    // Set once the player picked a height (or one was stored): it then wins over the height
    // each mode gives the camera; until then the mode's stands and no height is stored.
    bool cameraHeightChosen = false;

    // The settings in force.
    static ControlSettings& Current();

    void SetScheme(int index);
    // Takes effect on the play canvas at once.
    void SetOnScreenControls(int mode);
    void SetCameraDistance(float d);
    void SetCameraHeight(float h);
    // 0..1 along the allowed range, for sliders.
    float distance01() const;
    float height01() const;
    void SetDistance01(float t);
    void SetHeight01(float t);

    void Load(const engine::KeyValueStore& store);
    void Save(engine::KeyValueStore& store) const;
};

}  // namespace game
