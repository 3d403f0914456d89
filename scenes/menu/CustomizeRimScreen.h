#pragma once
// The wheels and suspension screen: the rim selector's dots under a spinning wheel icon, the
// tyre slots with their spinning marker and the ride height slider.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace game {
class CustomizeRimUIController;
}

namespace scenes::customize {

game::CustomizeRimUIController* BuildRimScreen(engine::Transform& canvas,
                                               engine::GameObject* blocker);

}  // namespace scenes::customize
