#pragma once
// The paint screen: the picker previews the body colour live on the car's material; painting
// buys it. Leaving without buying puts back the colour the material had when the screen opened.
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/customize/CustomizeScreen.h"

namespace game {

class ColorPicker;

class CustomizeColorUIController : public CustomizeScreen {
  public:
    static constexpr int cashPerPaint = 100;
    std::string carId;
    engine::Ref<ColorPicker> colorPicker;
    engine::Ref<engine::Text> costText;
    std::function<void(engine::Color)> OnColorApplied;
    engine::MaterialPtr material;
    engine::Color startColor;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnColorChanged(engine::Color color);
    void Paint();
};

}  // namespace game
