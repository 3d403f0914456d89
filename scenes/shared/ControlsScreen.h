#pragma once
// The controls screen, opened from the settings (the pause screen): rebinding the keyboard keys
// and controller button of every driving action, the default set back with one button, the
// chase camera's distance and height, and the touch control scheme where the device has touch.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes::screens {

// Builds the screen, inactive, under a full-screen canvas element; shown by activating it.
engine::GameObject* BuildControlsScreen(engine::Transform& canvas);

}  // namespace scenes::screens
