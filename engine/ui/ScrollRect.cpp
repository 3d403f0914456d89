/*
 * Moves a content element under a view while the pointer drags it, then lets it glide or spring
 * back. The drag handlers work from positions saved at the drag's start; LateUpdate moves released
 * content, estimates the speed during a drag and reports a changed normalised position. Both ask
 * CalculateOffset how far the content is out of place and write through SetContentPosition, which
 * lays the content out again at once under a RectTransform parent, so that the next measurement is
 * current.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far an overshoot of `overStretching` shows under the finger: less and less the further
// it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a view of 200 gives 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) *
    // 200 shows about 43. The sign follows the overshoot.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ToViewLocal(const Vec2& screen, Vec2& local) const {
    RectTransform* v = View();
    return v && v->ScreenPointToLocal(screen, local);
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return Rect();
    // Going through the screen takes in rotation and scale; the result is the axis-aligned box
    // around the four mapped corners.
    Vec2 corners[4];
    c->GetScreenCorners(corners);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& s : corners) {
        Vec2 local;
        if (!v->ScreenPointToLocal(s, local)) return Rect();
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // The bounds are tested as they would be after moving by delta. A view of 0..100 and
        // content at 20..220 leave a gap at the start, so the offset is -20.
        float min = bounds.min()[a] + delta[a], max = bounds.max()[a] + delta[a];
        float viewMin = view.min()[a], viewMax = view.max()[a];
        // Content smaller than the view rests at the view's start edge (top for vertical
        // lists, left for horizontal ones).
        if (max - min < viewMax - viewMin) {
            offset[a] = a == 1 ? viewMax - max : viewMin - min;
        } else if (min > viewMin) {
            offset[a] = viewMin - min;
        } else if (max < viewMax) {
            offset[a] = viewMax - max;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // Keep the layout's view of the content current for the bounds that follow.
    Vec2 moved = position - c->anchoredPosition;
    if (moved == Vec2(0)) return;
    c->anchoredPosition = position;
    if (Transform* p = c->transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>())
            c->Layout(prt->rect(), prt->localToScreen());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    if (!ToViewLocal(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    velocity = Vec2(0);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ToViewLocal(e.position, local)) return;
    // The view's units and the content's parent's units are the same for a plain viewport.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds still show the content where it is now, so only the step from there is passed in.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    // The offset has put the content on the edge; taking off the damped part lets it stick out
    // again. With an offset of -100 in a view of 200 it ends about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vec2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Engine::Current().clock().unscaledDeltaTime;
    Vec2 offset = CalculateOffset(Vec2(0));
    if (!dragging_ && dt > 0 && (offset != Vec2(0) || velocity != Vec2(0))) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                // Spring back to the edge, keeping whatever speed carries it there.
                float speed = velocity[a];
                position[a] =
                    math::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however many frames that took.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        SetContentPosition(position);
        if (movementType == MovementType::Clamped) {
            // Measured again after the move, so the content is back on the edge within the same
            // frame; an axis that hit the edge loses its speed.
            Vec2 fix = CalculateOffset(Vec2(0));
            SetContentPosition(c->anchoredPosition + fix);
            for (int a = 0; a < 2; ++a)
                if (fix[a] != 0) velocity[a] = 0;
        }
    }
    if (dragging_ && inertia && dt > 0) {
        // The blend evens out jerky pointer steps. A frame of 0.02 s gives the new speed a weight
        // of 0.2, and the cap stops long frames from going past it.
        Vec2 current = (c->anchoredPosition - prevPosition_) / dt;
        velocity = glm::mix(velocity, current, std::min(dt * 10, 1.0f));
    }
    prevPosition_ = c->anchoredPosition;
    Vec2 value = normalizedPosition();
    if (value != lastValue_) {
        lastValue_ = value;
        onValueChanged.Invoke(value);
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        float slack = bounds.size()[a] - view.size()[a];
        if (slack <= 0) {
            out[a] = view.min()[a] > bounds.min()[a] ? 1.0f : 0.0f;
            continue;
        }
        // A view of 0..100 and content at -50..250 leave a slack of 200 and give 50 / 200 = 0.25.
        // Overshoot falls outside 0..1.
        out[a] = (view.min()[a] - bounds.min()[a]) / slack;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vec2 position = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float slack = bounds.size()[a] - view.size()[a];
        if (slack <= 0) continue;
        // The inverse of normalizedPosition: 0.25 of a slack of 200 asks for the content's start
        // 50 before the view's.
        float wantMin = view.min()[a] - p[a] * slack;
        position[a] += wantMin - bounds.min()[a];
    }
    SetContentPosition(position);
    velocity = Vec2(0);
}

}  // namespace engine
