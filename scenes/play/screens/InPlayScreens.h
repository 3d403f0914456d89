#pragma once
// The HUD and wasted screens, built in code (the pause screen is shared with the menu).
namespace engine {
class Transform;
}
namespace game {
class TrackPlayUIController;
class TrackWastedUIController;
}  // namespace game

namespace scenes::screens {

// Shown at once: pause, replay and a reset button with its badge along the top left, and the
// checkpoint notice (hidden) at the top.
game::TrackPlayUIController* BuildHud(engine::Transform& canvas);
// Hidden.
game::TrackWastedUIController* BuildWastedScreen(engine::Transform& canvas);

}  // namespace scenes::screens
