#pragma once
// The garage's customisation screens, built in code: the hub, the paint screen, the decal
// screen and the wheels and suspension screen, with the flow that runs them. The garage opens
// them for the displayed car with `flow->Open(car, carId, onClosed)`.
namespace engine {
class Transform;
}
namespace game {
class CustomizeFlow;
class CustomizeUIController;
class CustomizeColorUIController;
class CustomizeDecalUIController;
class CustomizeRimUIController;
}  // namespace game

namespace scenes {

struct CustomizeScreens {
    game::CustomizeFlow* flow = nullptr;
    game::CustomizeUIController* hub = nullptr;
    game::CustomizeColorUIController* paint = nullptr;
    game::CustomizeDecalUIController* decal = nullptr;
    game::CustomizeRimUIController* rim = nullptr;
};

// Builds the four screens (inactive) under a canvas; they lay themselves out for landscape
// and portrait windows, leaving the car in view.
CustomizeScreens BuildCustomizeScreens(engine::Transform& canvas);

}  // namespace scenes
