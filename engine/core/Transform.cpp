/*
 * Keeps a hierarchy of local poses and works out world poses on demand. No world value is cached:
 * the getters recurse up the parent chain at each call, and the world setters convert into the
 * parent's space and store local values. Pose changes end in Touch, which renews the stamp that
 * ChainVersion looks for. A link has two sides, the parent pointer and the parent's child list,
 * which SetParent changes together; sibling order is the order of that list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    // start may equal the path's length, so "a/" looks for a child with an empty name under "a",
    // and an empty path looks for one directly below this transform.
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with a matching name wins and there is no way back: if two siblings are
        // called "a", "a/b" is searched under the first alone.
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    // Removed first, so the index counts places among the remaining siblings: with A B C, moving A
    // to 1 gives B A C. The clamp then allows the position after the last one.
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Far beyond a real child count; the clamp in SetSiblingIndex turns it into the end of the
    // list.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself. SetParent relies on
    // that to refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose is read before parent_ changes, since these getters go through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = parent;
    Touch();
    // Without a parent the object joins the active scene, whichever scene it belonged to before.
    if (parent_)
        parent_->children_.push_back(this);
    else
        gameObject().scene_ = gameObject().world_->ActiveSceneHandle();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // The scale is restored axis by axis: a world scale of 6 under a parent scale of 3 becomes
        // a local 2. Where the parent's scale is 0 the world value is stored as it is.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        Touch();
    }
    gameObject().world_->RefreshActive(gameObject());
}

Vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& d) {
    localRotation_ = math::Euler(d);
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved, in the same order as
    // in TransformPoint.
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales per axis without regard to rotation, so below a rotated parent with
    // uneven scale it only approximates the true world scale.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quat& q) {
    // Solves world = parent * local for the local rotation, hence the inverse on the left.
    // Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vec3& d) {
    SetRotation(math::Euler(d));
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has lost its coordinate, so it yields 0 instead of a division by zero.
    return Vec3(localScale_.x != 0 ? v.x / localScale_.x : 0,
                localScale_.y != 0 ? v.y / localScale_.y : 0,
                localScale_.z != 0 ? v.z / localScale_.z : 0);
}

Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// Applies scale and rotation but no position, whereas TransformDirection applies rotation alone
// and so keeps the length.
Vec3 Transform::TransformVector(const Vec3& v) const {
    Vec3 local = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    Vec3 r = glm::inverse(localRotation_) * inParent;
    return Vec3(localScale_.x != 0 ? r.x / localScale_.x : 0,
                localScale_.y != 0 ? r.y / localScale_.y : 0,
                localScale_.z != 0 ? r.z / localScale_.z : 0);
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns the delta by the world rotation but leaves scale out, so a delta of (0, 0, 1)
    // moves one world unit along forward() at any scale.
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The Self case needs no parent and changes the local rotation directly.
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * math::AngleAxis(degrees, axis));
        Touch();
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same amount: at (3, 0, 0),
    // half a turn about the y axis around (1, 0, 0) takes the offset from 2 to -2 and the object
    // to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target this close gives no usable direction, so the rotation is left as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::LookAt(const Transform& target, const Vec3& up) {
    LookAt(target.position(), up);
}

}  // namespace engine
