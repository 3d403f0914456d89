/*
 * Combines a hue bar and a saturation/value square into one colour. Their callbacks, set in
 * EnsureInitialized, lead to UpdateColor, which reads both positions, stores the colour and tells
 * the subscriber; a hue move recolours the square first. SetColor runs the other way: it only
 * moves the controls, and color follows from their reports, so the callbacks must be in place
 * before it is called.
 */
#include "game/customize/ColorPicker.h"

#include <algorithm>

#include "game/customize/HChannelSlider.h"
#include "game/customize/SVChannelPicker.h"

namespace game {

HSVColor ColorPicker::ConvertRgbToHsv(const engine::Color& c) {
    // Truncating to whole bytes: 0.999 reads as 254.
    const int r = static_cast<int>(c.r * 255);
    const int g = static_cast<int>(c.g * 255);
    const int b = static_cast<int>(c.b * 255);
    return ConvertRgbToHsv(static_cast<double>(r), static_cast<double>(g), static_cast<double>(b));
}

HSVColor ColorPicker::ConvertRgbToHsv(double r, double g, double b) {
    HSVColor out;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    out.V = max / 255.0;
    // Black has max 0 and would divide by zero. Greys have delta 0, so S is 0 and the hue branch,
    // which divides by delta, is skipped.
    out.S = max == 0 ? 0 : delta / max;
    if (out.S == 0) {
        out.H = 0;
    } else {
        if (r == max)
            out.H = 60.0 * (g - b) / delta;
        else if (g == max)
            out.H = 60.0 * ((b - r) / delta + 2);
        else
            out.H = 60.0 * ((r - g) / delta + 4);
        // Reds leaning to blue come out negative: (255, 0, 51) gives 60 * -51 / 255 = -12, which
        // becomes 348.
        if (out.H < 0) out.H += 360;
    }
    return out;
}

engine::Color ColorPicker::ConvertHsvToRgb(double h, double s, double v, float alpha) {
    // Hue in degrees here, a fraction of the turn in the engine's conversion (360 is 0 again).
    engine::Color c = engine::Color::HSVToRGB(static_cast<float>(h / 360.0), static_cast<float>(s),
                                              static_cast<float>(v));
    c.a = alpha;
    return c;
}

void ColorPicker::EnsureInitialized() {
    if (isInitialized) return;
    // Returns without setting isInitialized, so a later call can still finish once both controls
    // are assigned.
    if (!svChannel || !hChannel) return;
    engine::Ref<ColorPicker> self(this);
    svChannel->OnValueChanged = [self] {
        if (self) self->UpdateColor();
    };
    hChannel->OnValueChanged = [self] {
        if (self) self->OnHueChanged();
    };
    svChannel->Initalize();
    hChannel->Initalize();
    isInitialized = true;
}

void ColorPicker::OnHueChanged() {
    const float degrees = hChannel->normalizedPositionX * 360.0f;
    // The square gets the pure hue at full saturation and value: position 0.25 is 90 degrees.
    svChannel->UpdateColor(ConvertHsvToRgb(degrees, 1, 1, 1), true);
    UpdateColor();
}

void ColorPicker::UpdateColor() {
    if (!svChannel || !hChannel) return;
    const engine::Vec2 sv = svChannel->pointerNormalizedPosition;
    // x is saturation and y is value. Alpha is fixed at 1, so the alpha passed to SetColor is not
    // kept.
    color = ConvertHsvToRgb(hChannel->normalizedPositionX * 360.0f, sv.x, sv.y, 1);
    if (OnColorChanged) OnColorChanged(color);
}

void ColorPicker::SetColor(const engine::Color& value) {
    const HSVColor hsv = ConvertRgbToHsv(value);
    // Hue moves first, so the first report pairs the new hue with the square's old position; the
    // second carries the whole colour.
    if (hChannel) hChannel->setNormalizedValue(static_cast<float>(hsv.H / 360.0));
    if (svChannel)
        svChannel->setNormalizedValue({static_cast<float>(hsv.S), static_cast<float>(hsv.V)});
}

}  // namespace game
