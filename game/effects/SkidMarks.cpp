/*
 * Keeps tyre marks as a ring of flat quads and draws them as one mesh. Add joins a wheel's last
 * point to its new one once it has moved far enough, and End breaks the strip so the next point
 * starts afresh. Changes to the quads set a flag that LateUpdate turns into one rebuild, however
 * many wheels added to it that frame.
 */
#include "game/effects/SkidMarks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/EffectLooks.h"

namespace game::effects {

using engine::Vec3;

int SkidMarks::capacity() const {
    // Marks are cheap opaque-looking strips, but the low level keeps fewer of them.
    return LowForm() ? 160 : 600;
}

void SkidMarks::Awake() {
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "SkidMarks";
    gameObject().AddComponent<engine::MeshFilter>()->mesh = mesh_;
    auto material = std::make_shared<engine::Material>("Unlit");
    material->name = "SkidMark";
    material->SetColor("_Color", engine::Color(1, 1, 1, 1));
    material->renderQueue = 3000;
    gameObject().AddComponent<engine::MeshRenderer>()->materials = {material};
}

void SkidMarks::Add(int wheel, const Vec3& point, const Vec3& normal, float strength) {
    if (wheel < 0) return;
    if (size_t(wheel) >= last_.size()) last_.resize(size_t(wheel) + 1);
    Point& p = last_[size_t(wheel)];
    Vec3 n = glm::length(normal) > 1e-4f ? glm::normalize(normal) : Vec3(0, 1, 0);
    if (!p.live) {
        p = {point, n, true};
        return;
    }
    Vec3 d = point - p.position;
    float len = glm::length(d);
    // The last point stays put, so short steps add up until they make a segment.
    if (len < minStep) return;
    if (len > 4 * minStep + 2) {  // a jump or a reset: start again where the wheel is
        p = {point, n, true};
        return;
    }
    // Sideways on the surface, square to the normal and the travel. It vanishes when the wheel
    // moved straight along the normal, and then no strip can be laid.
    Vec3 across = glm::cross(n, d / len);
    if (glm::length(across) < 1e-4f) return;
    across = glm::normalize(across) * (width * 0.5f);
    Vec3 liftA = p.normal * lift, liftB = n * lift;
    Segment s{p.position - across + liftA,
              p.position + across + liftA,
              point - across + liftB,
              point + across + liftB,
              n,
              std::clamp(strength, 0.0f, 1.0f)};
    size_t cap = size_t(capacity());
    // The cap drops from 600 to 160 when the level goes low; a longer list cannot go on as a ring
    // of that size, so it starts empty.
    if (segments_.size() > cap) {
        segments_.clear();
        next_ = 0;
    }
    if (segments_.size() < cap) {
        segments_.push_back(s);
        // The push that fills the list gives 600 % 600 = 0, the oldest slot, which is where
        // overwriting begins.
        next_ = segments_.size() % cap;
    } else {
        segments_[next_] = s;
        next_ = (next_ + 1) % cap;
    }
    p = {point, n, true};
    dirty_ = true;
}

void SkidMarks::End(int wheel) {
    if (wheel >= 0 && size_t(wheel) < last_.size()) last_[size_t(wheel)].live = false;
}

void SkidMarks::Clear() {
    segments_.clear();
    last_.clear();
    next_ = 0;
    dirty_ = true;
}

void SkidMarks::LateUpdate() {
    if (dirty_) Rebuild();
}

void SkidMarks::Rebuild() {
    dirty_ = false;
    engine::Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.colors.clear();
    for (auto& uv : m.uv) uv.clear();
    std::vector<uint32_t> tris;
    size_t n = segments_.size();
    m.vertices.reserve(n * 4);
    tris.reserve(n * 6);
    for (size_t k = 0; k < n; ++k) {
        // Oldest first: a full ring starts at the slot written next.
        const Segment& s = segments_[(next_ + k) % n];
        // Oldest is 0 and newest 1, so at full strength alpha runs from 0.25 to 0.7; a lone
        // segment counts as newest, which avoids dividing by zero.
        float age = n > 1 ? float(k) / float(n - 1) : 1.0f;
        float alpha = s.strength * (0.25f + 0.45f * age);
        engine::Color c(0.05f, 0.05f, 0.055f, alpha);
        uint32_t base = uint32_t(m.vertices.size());
        // The corners go round the quad in order, so its two triangles share the diagonal from
        // base to base + 2.
        for (const Vec3& v : {s.a0, s.a1, s.b1, s.b0}) {
            m.vertices.push_back(v);
            m.normals.push_back(s.normal);
            m.colors.push_back(c);
            m.uv[0].push_back(engine::Vec2(0));
        }
        // Both windings: a strip on a tube's wall or a banked road still shows from above.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    m.submeshes.assign(1, std::move(tris));
    m.RecalculateBounds();
    m.MarkChanged();
}

}  // namespace game::effects
