#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object's rectangle when not
// set), horizontally and/or vertically. Released with speed, the content glides on and slows
// down (inertia); Clamped keeps the content covering the viewport, Elastic lets it overshoot
// under the finger and springs it back. Add a RectMask2D to the viewport to clip the content.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    UiEvent<Vec2> onValueChanged;     // the normalised position

    Vec2 velocity{0};  // canvas units per second
    bool dragging() const { return dragging_; }

    // 0..1 on each axis: 0 shows the left/bottom end of the content, 1 the right/top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    void StopMovement() { velocity = Vec2(0); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // The content's and the viewport's rectangles in the viewport's space (last layout).
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move to stop overshooting the viewport, per axis.
    Vec2 CalculateOffset(const Vec2& delta) const;

  private:
    RectTransform* View() const;
    bool ToViewLocal(const Vec2& screen, Vec2& local) const;
    void SetContentPosition(Vec2 position);
    Vec2 lastValue_{-1};
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 prevPosition_{0};
    Vec2 elasticVelocity_{0};
    bool dragging_ = false;
};

}  // namespace engine
