#pragma once
// Layout of an interface element inside its parent's rectangle.
//
// Each frame the interface system lays every canvas out from its root: an element's size is
// the anchors' span of the parent's rectangle plus `sizeDelta`, and its pivot sits at the
// anchor reference point plus `anchoredPosition`. The object's Transform then adds its local
// rotation and scale (and any direct change of its local position) on top, so tweens of
// scale, rotation or position act on interface elements as they do on scene objects.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Stretches to fill the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(const Vec2& min, const Vec2& max);
    // Anchors and pivot at one point of the parent (0..1 each), keeping the size.
    void AnchorAt(const Vec2& point);
    void SetSizeWithCurrentAnchors(const Vec2& size);

    // Results of the last layout pass.
    // The element's rectangle in its own space (origin at the pivot), in canvas units.
    const Rect& rect() const { return rect_; }
    // Element space to screen pixels (origin bottom-left).
    const Mat4& localToScreen() const { return localToScreen_; }
    // Screen corners: lower-left, upper-left, upper-right, lower-right.
    void GetScreenCorners(Vec2 out[4]) const;
    // Axis-aligned screen bounds of the corners.
    Rect ScreenBounds() const;
    bool ContainsScreenPoint(const Vec2& screen) const;
    // Screen pixels to element space; false when the element is flattened to nothing.
    bool ScreenPointToLocal(const Vec2& screen, Vec2& local) const;

    // Lays this element out in a parent rectangle (in the parent's space) and parent matrix.
    void Layout(const Rect& parentRect, const Mat4& parentToScreen);
    // The root of a canvas: covers `size` canvas units drawn at `scale` pixels per unit.
    void LayoutAsRoot(const Vec2& screenSize, float scale);

  private:
    Rect rect_;
    Mat4 localToScreen_{1};
    Vec3 syncedLocalPosition_{0};  // what the last layout wrote
    bool synced_ = false;
};

class Camera;

// Screen-point helpers in the form interface code expects. Canvases draw over the screen, so
// the camera is accepted and not needed.
struct RectTransformUtility {
    // False (and `local` left at 0, 0) when the element cannot map the point.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   const Camera* camera, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen,
                                             const Camera* camera = nullptr);
};

// Lays out a plain Transform (no RectTransform) inside its parent: it fills the parent's
// rectangle, moved, turned and scaled by its own Transform.
Mat4 UiLocalMatrix(const Transform& t);

}  // namespace engine
