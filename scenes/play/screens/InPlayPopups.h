#pragma once
// The popups that open over the level-complete screen, and the two repair prompts.
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace game {
class RateGamePopup;
class UnlockRampModePopup;
}  // namespace game

namespace scenes::screens {

game::RateGamePopup* BuildRatePopup(engine::Transform& canvas);
game::UnlockRampModePopup* BuildUnlockRampPopup(engine::Transform& canvas);

struct RepairPrompts {
    engine::GameObject* tutRepair = nullptr;   // the hint
    engine::GameObject* notiRepair = nullptr;  // the notice with the repair button
};
// Both hidden; the notice's button runs `repair` (the session's repair through a rewarded ad).
RepairPrompts BuildRepairPrompts(engine::Transform& canvas, std::function<void()> repair);

}  // namespace scenes::screens
