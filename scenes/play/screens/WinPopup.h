#pragma once
// The level-complete screen of the play scene, built in code.
namespace engine {
class Transform;
}
namespace game {
class TrackCompleteUIController;
}

namespace scenes::screens {

// Builds the screen, hidden, under a full-screen canvas. The retry button is the one shown
// beside home (nothing in the game offers a next character yet).
game::TrackCompleteUIController* BuildWinPopup(engine::Transform& canvas);

}  // namespace scenes::screens
