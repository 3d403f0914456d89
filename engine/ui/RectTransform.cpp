/*
 * Places interface elements inside their parents and converts between screen and local
 * coordinates. LayoutAsRoot sets up the top element from the screen size, and Layout then derives
 * each child from its parent's rectangle and matrix, so parents must be laid out before children.
 * Both store rect_ and localToScreen_, which the corner, bounds and hit tests read as they were at
 * the last layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With a pivot of 0.5, margins of 10 left and 30 right in a parent 200 wide give a size of 160
    // and an offset of -10: the element runs from 10 to 170.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::AnchorAt(const Vec2& point) {
    // Moving the pivot too makes a zero anchoredPosition join like to like: (1, 1) puts the
    // element's upper-right corner on the parent's.
    anchorMin = anchorMax = pivot = point;
}

void RectTransform::SetSizeWithCurrentAnchors(const Vec2& size) {
    Vec2 parentSize(0);
    if (Transform* p = transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>())
            parentSize = prt->rect().size();
    // Layout's size formula solved for sizeDelta: stretched across a parent 300 wide, a size of
    // 200 stores -100. It uses the parent's last laid-out size, or 0 without a parent
    // RectTransform.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Mat4 UiLocalMatrix(const Transform& t) {
    Mat4 m = glm::translate(Mat4(1), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

void RectTransform::Layout(const Rect& parentRect, const Mat4& parentToScreen) {
    Vec2 parentSize = parentRect.size();
    Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    Vec2 anchorRef = parentRect.min() + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
    Vec2 pivotPos = anchorRef + anchoredPosition;

    // The local position is the pivot's place in the parent, as for any Transform: a direct
    // change of it (a position tween, say) moves the element, and so does a placement made
    // before the first layout; otherwise the layout owns it.
    Transform& t = transform();
    Vec3 local = t.localPosition();
    // A position that differs from the one the last layout wrote was set from outside. Before the
    // first layout there is nothing to compare with, so any place other than zero counts.
    bool placed = synced_ ? Vec2(local) != Vec2(syncedLocalPosition_) : Vec2(local) != Vec2(0);
    if (placed) {
        // Storing the move as an offset from the anchors lets it persist through later layouts,
        // even when the parent's size changes.
        anchoredPosition = Vec2(local) - anchorRef;
        pivotPos = Vec2(local);
    }
    syncedLocalPosition_ = Vec3(pivotPos, local.z);
    synced_ = true;
    t.SetLocalPosition(syncedLocalPosition_);

    rect_ = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    // This has to follow SetLocalPosition, as UiLocalMatrix reads the position back from the
    // transform.
    localToScreen_ = parentToScreen * UiLocalMatrix(t);
}

void RectTransform::LayoutAsRoot(const Vec2& screenSize, float scale) {
    Vec2 size = screenSize / scale;
    anchorMin = anchorMax = {0.5f, 0.5f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = size;
    rect_ = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    // The root's origin is the middle of the screen. At 1920 wide and scale 2 the rectangle runs
    // from -480 to 480, and -480 lands on pixel 0.
    localToScreen_ = glm::translate(Mat4(1), Vec3(screenSize * 0.5f, 0));
    localToScreen_ = glm::scale(localToScreen_, Vec3(scale, scale, 1));
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    const Vec2 pts[4] = {rect_.min(),
                         {rect_.x, rect_.y + rect_.height},
                         rect_.max(),
                         {rect_.x + rect_.width, rect_.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec2(localToScreen_ * Vec4(pts[i], 0, 1));
}

Rect RectTransform::ScreenBounds() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool RectTransform::ScreenPointToLocal(const Vec2& screen, Vec2& local) const {
    // Interface elements are flat: solve the 2D part of the affine map.
    glm::mat2 a{Vec2(localToScreen_[0]), Vec2(localToScreen_[1])};
    float det = glm::determinant(a);
    // An element scaled to nothing has no inverse, so `local` stays untouched and the point counts
    // as outside.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (screen - Vec2(localToScreen_[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    return local.x >= rect_.x && local.y >= rect_.y && local.x <= rect_.x + rect_.width &&
           local.y <= rect_.y + rect_.height;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vec2& screen,
                                                              const Camera* /*camera*/,
                                                              Vec2& local) {
    // Unlike the member function, this one leaves zero in `local` on failure.
    local = Vec2(0);
    Vec2 p;
    if (!rect.ScreenPointToLocal(screen, p)) return false;
    local = p;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vec2& screen,
                                                        const Camera* /*camera*/) {
    return rect.ContainsScreenPoint(screen);
}

}  // namespace engine
