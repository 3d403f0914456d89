/*
 * A float RGBA colour with named constants, per-channel arithmetic and conversions to and from
 * Vec4. Nothing here clamps the channels, so sums and products can leave the 0 to 1 range.
 */
#pragma once
#include "engine/math/Math.h"

namespace engine {

struct Color {
    // The default is opaque black, unlike Clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // From 8-bit channels.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division, so 128 becomes about 0.502 and not 0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    Vec4 ToVec4() const { return Vec4(r, g, b, a); }
    static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // Lerp limits t to 0..1; LerpUnclamped extrapolates, so going from 0 to 1 at t = 1.5 gives
    // 1.5.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // Hue, saturation and value each in [0, 1].
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: White() * 0.5f is half transparent as well as half as bright.
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares floats exactly, so colours reached by different arithmetic can differ in the last
    // bit.
    bool operator==(const Color& o) const = default;
};

}  // namespace engine
