#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform : public Component {
  public:
    Transform* parent() const { return parent_; }
    // Re-parents; `worldPositionStays` keeps the world pose (the usual default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p, Touch(); }
    void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q), Touch(); }
    void SetLocalScale(const Vec3& s) { localScale_ = s, Touch(); }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformVector(const Vec3& v) const;

    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    void LookAt(const Transform& target, const Vec3& up = Vec3(0, 1, 0));

    // Stamped from one counter shared by every transform whenever this transform's local pose
    // or its parent changes. The newest stamp up the parent chain therefore changes on anything
    // that moves the world pose (a re-parented transform is stamped itself), so a caller that
    // kept it can tell "unchanged" without recomputing the pose.
    uint64_t version() const { return version_; }
    uint64_t ChainVersion() const {
        uint64_t newest = 0;
        for (const Transform* t = this; t; t = t->parent_) newest = std::max(newest, t->version_);
        return newest;
    }

  private:
    friend class World;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    uint64_t version_ = 0;
    static inline uint64_t stamps_ = 0;
    void Touch() { version_ = ++stamps_; }
};

}  // namespace engine
