#pragma once
// The garage's customisation screens, built in code: the hub, the paint screen, the decal
// screen and the wheels and suspension screen, with the flow that runs them. The garage opens
// them for the displayed car with `flow->Open(car, carId, onClosed)`.
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace game {
class CustomizeFlow;
class CustomizeUIController;
class CustomizeColorUIController;
class CustomizeDecalUIController;
class CustomizeRimUIController;
}  // namespace game

namespace scenes {

namespace menu {
class ShowcaseFraming;
}

struct CustomizeScreens {
    game::CustomizeFlow* flow = nullptr;
    game::CustomizeUIController* hub = nullptr;
    game::CustomizeColorUIController* paint = nullptr;
    game::CustomizeDecalUIController* decal = nullptr;
    game::CustomizeRimUIController* rim = nullptr;
    // What each screen puts over the window: its card and its balance strip.
    std::vector<engine::RectTransform*> cards, balances;
};

// Builds the four screens (inactive) under a canvas; they lay themselves out for landscape
// and portrait windows, leaving the car in view.
CustomizeScreens BuildCustomizeScreens(engine::Transform& canvas);
// Keeps the car clear of the screens' cards (left of them on a wide window, above them on a
// tall one) and of their balance strips.
void FrameBesideCards(menu::ShowcaseFraming& framing, const CustomizeScreens& screens);

}  // namespace scenes
