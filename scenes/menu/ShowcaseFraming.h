#pragma once
// Keeps the shown car whole in the part of the window the screens leave free: the window above
// the banner, cut down by the panels on show (the garage's stats, buttons and roster strip, a
// customisation card, the balance strips), each cutting the side it stands on in a wide or a
// tall window. The camera keeps its turn and lens and moves so that the car, as it may stand
// on the turntable at any angle, fits that free part; a screen that changes slides the camera
// over, a window that changes puts it there at once.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace scenes::menu {

// Where a camera stands so that every point shows inside `area` (window fractions, 0..1 from
// the bottom-left), as close as it can. The points are given in a frame turned as the camera
// is (x right, y up, z along the view) and so is the answer. `tanHalfV` is the tangent of half
// the vertical field of view.
engine::Vec3 FitInView(std::span<const engine::Vec3> points, float tanHalfV, float aspect,
                       const engine::Rect& area, float nearPlane);

// Points round everything the car may show as it turns about its own up axis (the turntable's):
// two rings, at its lowest and its highest, as wide as its farthest corner. World space.
std::vector<engine::Vec3> TurnableOutline(const engine::GameObject& car);

class ShowcaseFraming : public engine::Component {
  public:
    enum class Side { Left, Right, Top, Bottom };
    struct Panel {
        engine::Ref<engine::RectTransform> rect;
        Side wide, tall;  // the side it cuts off in a wide and in a tall window
    };

    std::function<engine::GameObject*()> car;   // the car on show (none: nothing to frame)
    engine::Ref<engine::RectTransform> window;  // the window above the banner
    std::vector<Panel> panels;
    // Set when a parent's offset is tweened (the orbit rig's pivot): the camera stands where
    // the fit asks once the pivot rests at `pivotRest`, and follows the pivot's tween until.
    engine::Ref<engine::Transform> pivot;
    engine::Vec3 pivotRest{0};
    // The field of view kept across the window, in degrees, the vertical one held between 34
    // and 100 (0: the camera's own lens is left as it is).
    float acrossFov = 0;
    float margin = 0.06f;  // of the free part's size, on every side
    float minDistance = 6, maxDistance = 12;
    // The room the camera stays in (a radius of 0: none), so that it never looks out of it:
    // within `radius` of `centre` across and between `low` and `high` above it.
    struct Room {
        engine::Vec3 centre{0};
        float radius = 0, low = 0, high = 0;
    } room;

    // The free part of the window in window pixels (origin bottom-left), as last framed.
    const engine::Rect& freeArea() const { return free_; }
    // The free part for the panels on show now.
    engine::Rect FreeArea() const;

    void OnEnable() override { snap_ = kSettle; }
    void LateUpdate() override;

  private:
    engine::Rect free_;
    engine::Vec3 eye_{0};  // in the camera's turned frame, smoothed
    engine::Vec2 lastWindow_{0};
    // Frames left to place the camera at once: the panels settle a frame after the window.
    static constexpr int kSettle = 3;
    int snap_ = kSettle;
};

}  // namespace scenes::menu
