#pragma once
// Keyboard and controller play of the customisation screens: back, buy, the selectors, the
// colour picker and the suspension, and a focus that moves over the hub's entries.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace game {
class ColorPicker;
class CustomizeFlow;
}  // namespace game

namespace scenes::customize {

class CustomizeKeys : public engine::Component {
  public:
    engine::Ref<game::CustomizeFlow> flow;
    std::vector<engine::Ref<engine::Button>> hubEntries;
    int focus = 0;

    void Update() override;

    // Moves a picker's hue by `dh` turns and its saturation and value by `ds`, `dv`.
    static void Nudge(game::ColorPicker& picker, float dh, float ds, float dv);

  private:
    void ShowFocus();
};

}  // namespace scenes::customize
