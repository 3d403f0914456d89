/*
 * Blends colours channel by channel and converts between RGB and HSV. Blending includes alpha,
 * while the HSV conversions ignore it on the way in and set it to 1 on the way out.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1};
    // Hue wraps, so 1.25 and -0.75 both mean 0.25. With s and v at 1 that gives hf = 1.5, sector 1
    // and q = 0.5, so the result is (0.5, 1, 0).
    h = h - std::floor(h);
    float hf = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 when wrapped; the modulo brings sector 6 back
    // to 0.
    int i = static_cast<int>(std::floor(hf)) % 6;
    float f = hf - std::floor(hf);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    // A grey has no hue, and the divisions below would be by zero.
    if (d <= 0) {
        h = 0;
        return;
    }
    // Adding 6 keeps the hue from going negative: magenta (1, 0, 1) gives -1 + 6 = 5, so 5/6.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

}  // namespace engine
