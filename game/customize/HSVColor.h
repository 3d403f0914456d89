/*
 * Stores the components as doubles and exchanges them as unit-range floats, without clamping or
 * wrapping.
 */
#pragma once
// A colour as hue (degrees), saturation and value (0 to 1).
#include <string>

namespace game {

struct HSVColor {
    double H = 0;
    double S = 0;
    double V = 0;

    // Hue alone is rescaled: 120 degrees reads as about 0.333, and setting 0.5 stores 180.
    float normalizedH() const { return static_cast<float>(H / 360.0); }
    void setNormalizedH(float value) { H = static_cast<double>(value) * 360.0; }
    float normalizedS() const { return static_cast<float>(S); }
    void setNormalizedS(float value) { S = value; }
    float normalizedV() const { return static_cast<float>(V); }
    void setNormalizedV(float value) { V = value; }

    // "{120.00,1.00,0.50}"
    std::string ToString() const;
};

}  // namespace game
