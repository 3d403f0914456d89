#pragma once
// The root of a tree of interface elements drawn over the screen. Canvases draw in ascending
// `sortingOrder` (ties in the order they were enabled); elements inside a canvas draw in
// hierarchy order, later siblings on top. A canvas nested inside another is part of it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    // Pixels per canvas unit, from the canvas scaler (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // Size of the canvas in canvas units at the last layout.
    Vec2 size() const { return size_; }
    bool isRootCanvas() const;
    Canvas& rootCanvas();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiSystem;
    float scaleFactor_ = 1;
    Vec2 size_{0};
    long long enableSerial_ = 0;
};

// How a canvas sizes itself on screens of different shapes.
class CanvasScaler : public Component {
  public:
    // ShortSide: the window's short side holds the reference's short side, whichever way the
    // window is turned, so a text of one size reads alike on a wide and an upright window.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ShortSide };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vec2 referenceResolution{1080, 1920};
    // 0 scales with the width, 1 with the height, in between blends them (in log space, so
    // halfway between a twice-as-wide and a half-as-tall screen is no change).
    float matchWidthOrHeight = 0;

    float ComputeScale(const Vec2& screen) const;
};

}  // namespace engine
