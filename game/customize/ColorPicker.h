#pragma once
// An HSV colour picker: a hue bar and a saturation/value square, reporting the chosen colour.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/customize/HSVColor.h"

namespace game {

class SVChannelPicker;
class HChannelSlider;

class ColorPicker : public engine::Component {
  public:
    engine::Ref<SVChannelPicker> svChannel;
    engine::Ref<HChannelSlider> hChannel;
    engine::Color color;
    std::function<void(engine::Color)> OnColorChanged;  // single subscriber
    bool isInitialized = false;

    engine::Color Color() const { return color; }
    // Moves both controls to show `value`; each reports back, so OnColorChanged runs twice.
    void SetColor(const engine::Color& value);

    void Start() override { EnsureInitialized(); }
    void EnsureInitialized();
    void UpdateColor();

    static HSVColor ConvertRgbToHsv(const engine::Color& color);
    static HSVColor ConvertRgbToHsv(double r, double g, double b);  // each 0 to 255
    static engine::Color ConvertHsvToRgb(double h, double s, double v, float alpha);

  private:
    void OnHueChanged();
};

}  // namespace game
