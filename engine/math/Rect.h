/*
 * Rectangle held as a corner and a size, with the opposite corner and the center derived on each
 * call.
 */
#pragma once
#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& p) const {
        // Half-open, so rectangles sharing an edge don't both claim it: with x 0 and width 10, 0
        // is inside and 10 outside.
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool operator==(const Rect& o) const = default;
};

}  // namespace engine
