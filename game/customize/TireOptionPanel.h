#pragma once
// The tyre selector: a fixed column of option slots with a spinning marker on the chosen one.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/customize/SelectOptionPanel.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TireOptionPanel : public SelectOptionPanel {
  public:
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor{1, 1, 1, 0.3f};
    engine::Ref<engine::RectTransform> wheelRectTransform;
    engine::Ref<engine::Image> imageButtonPrev, imageButtonNext, imageBar;
    std::vector<engine::Ref<engine::Image>> dotImages;
    engine::Tween tweenPrevButtonColor, tweenNextButtonColor;

    // Option 3 at 0, lower options above, higher below, 60 apart.
    static float SlotHeight(int i) { return (i - 3) * -60.0f; }

    void Awake() override;
    void SetIndex(int currentIdx, int count) override;
    void Prev() override;
    void Next() override;
    void Update() override;

    void UpdateButtons(bool animate);
};

}  // namespace game
