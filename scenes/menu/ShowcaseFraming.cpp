/*
 * Places the garage camera by solving for the closest position that keeps the car inside the free
 * part of the window. Each LateUpdate turns the panels' screen bounds into a free area, the car's
 * meshes into a ring outline, and both into an eye position through FitInView. That result is
 * limited in distance, eased, offset by the pivot's tween and finally held inside the room. The
 * easing state is kept in the camera's turned frame, so orbiting adds no lag.
 */
#include "scenes/menu/ShowcaseFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace scenes::menu {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// The smallest distance back (from z = 0) at which a shift along `axis` exists that keeps
// every point's slope off the view axis inside [lo, hi].
float NeededDistance(std::span<const Vec3> p, int axis, float lo, float hi) {
    // A point fits when lo <= (a - shift) / (a.z + d) <= hi. Each point thus bounds the shift from
    // both sides, and a shift exists only if every lower bound stays under every upper one, hence
    // the pairs. Points at -1 and 1 with z 0 and slopes -0.5 to 0.5 need d = 2. `hi` must exceed
    // `lo`.
    float need = -1e9f;
    for (const Vec3& a : p)
        for (const Vec3& b : p)
            need = std::max(need, (a[axis] - b[axis] - (hi * a.z - lo * b.z)) / (hi - lo));
    return need;
}

// The shift at distance `d` that centres the points' span of feasible shifts.
float Shift(std::span<const Vec3> p, int axis, float lo, float hi, float d) {
    // Same bounds as above. For points at -1 and 1, slopes 0 to 1 and d = 2, both bounds are -1:
    // the eye moves left and the car shows in the right half.
    float from = -1e9f, to = 1e9f;
    for (const Vec3& a : p) {
        from = std::max(from, a[axis] - hi * (a.z + d));
        to = std::min(to, a[axis] - lo * (a.z + d));
    }
    return 0.5f * (from + to);
}

}  // namespace

Vec3 FitInView(std::span<const Vec3> points, float tanHalfV, float aspect, const Rect& area,
               float nearPlane) {
    if (points.empty()) return Vec3(0);
    // The free part as slopes off the view axis.
    const float tanH = tanHalfV * aspect;
    // Maps window fractions to slopes: 0 gives -tanH, 0.5 gives 0 and 1 gives tanH.
    const float x0 = (2 * area.x - 1) * tanH, x1 = (2 * (area.x + area.width) - 1) * tanH;
    const float y0 = (2 * area.y - 1) * tanHalfV, y1 = (2 * (area.y + area.height) - 1) * tanHalfV;
    float d = std::max(NeededDistance(points, 0, x0, x1), NeededDistance(points, 1, y0, y1));
    float nearest = 1e9f;
    for (const Vec3& p : points) nearest = std::min(nearest, p.z);
    // Keeps the nearest point beyond the near plane: at z = -2 with a plane of 0.3, d is at least
    // 2.3.
    d = std::max(d, nearPlane - nearest);
    return Vec3(Shift(points, 0, x0, x1, d), Shift(points, 1, y0, y1, d), -d);
}

std::vector<Vec3> TurnableOutline(const engine::GameObject& car) {
    const engine::Transform& root = car.transform();
    float radius = 0, low = 1e9f, high = -1e9f;
    for (auto* filter : car.GetComponentsInChildren<engine::MeshFilter>()) {
        if (!filter->mesh) continue;
        auto* r = filter->gameObject().GetComponent<engine::Renderer>();
        if (!r || !r->enabled()) continue;
        const engine::Bounds& b = filter->mesh->bounds;
        const engine::Transform& t = filter->transform();
        for (int i = 0; i < 8; ++i) {
            Vec3 corner =
                b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            // Measured in the car's own frame, so the radius and heights don't change as the car
            // turns.
            Vec3 local = root.InverseTransformPoint(t.TransformPoint(corner));
            radius = std::max(radius, std::hypot(local.x, local.z));
            low = std::min(low, local.y);
            high = std::max(high, local.y);
        }
    }
    std::vector<Vec3> out;
    if (radius <= 0) return out;
    // A polygon round the circle rather than in it.
    constexpr int kSides = 16;
    // Pushes the corners out by about 2% (1 / cos(pi/16)) so that the polygon's sides touch the
    // circle instead of cutting inside it.
    const float reach = radius / std::cos(float(M_PI) / kSides);
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * float(M_PI) * float(i) / kSides;
        for (float y : {low, high})
            out.push_back(root.TransformPoint(Vec3(reach * std::cos(a), y, reach * std::sin(a))));
    }
    return out;
}

Rect ShowcaseFraming::FreeArea() const {
    if (!window) return {};
    const Rect w = window->ScreenBounds();
    float left = w.x, right = w.x + w.width, bottom = w.y, top = w.y + w.height;
    const bool tall = w.width < w.height;
    for (const Panel& p : panels) {
        if (!p.rect || !p.rect->gameObject().activeInHierarchy()) continue;
        const Rect r = p.rect->ScreenBounds();
        if (r.width <= 0 || r.height <= 0) continue;
        switch (tall ? p.tall : p.wide) {
            case Side::Left:
                left = std::max(left, r.x + r.width);
                break;
            case Side::Right:
                right = std::min(right, r.x);
                break;
            case Side::Top:
                top = std::min(top, r.y);
                break;
            case Side::Bottom:
                bottom = std::max(bottom, r.y + r.height);
                break;
        }
    }
    // At least one pixel each way, even where panels overlap, because the fit divides by the
    // area's slope span.
    return Rect{left, bottom, std::max(1.0f, right - left), std::max(1.0f, top - bottom)};
}

void ShowcaseFraming::LateUpdate() {
    auto* cam = GetComponent<engine::Camera>();
    engine::GameObject* shown = car ? car() : nullptr;
    if (!cam || !shown || !window) return;
    const Vec2 size = engine::Engine::Current().System<engine::UiSystem>().screenSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (size != lastWindow_) snap_ = kSettle;
    lastWindow_ = size;

    free_ = FreeArea();
    Rect area{free_.x / size.x, free_.y / size.y, free_.width / size.x, free_.height / size.y};
    // The offsets use the full size, so they must precede the shrinking: a width of 0.5 moves x by
    // 0.03 and becomes 0.44.
    area.x += area.width * margin;
    area.y += area.height * margin;
    area.width *= 1 - 2 * margin;
    area.height *= 1 - 2 * margin;

    // Work about the car's own place, turned as the camera: an orbit about the car changes
    // nothing there, so the camera only moves when the screens or the tilt do.
    const engine::Quat turn = transform().rotation();
    const engine::Quat back = engine::math::Inverse(turn);
    const Vec3 centre = shown->transform().position();
    std::vector<Vec3> points = TurnableOutline(*shown);
    if (points.empty()) return;
    for (Vec3& p : points) p = back * (p - centre);
    if (acrossFov > 0) {
        const float half = std::tan(acrossFov * 0.5f * engine::math::Deg2Rad);
        // At 60 degrees across, an aspect of 0.5 gives about 98 degrees vertically, while an
        // aspect of 2 gives 32, which is raised to 34.
        const float vertical = 2 * std::atan(half / cam->aspect()) * engine::math::Rad2Deg;
        cam->fieldOfView = std::clamp(vertical, 34.0f, 100.0f);
    }
    const float tanV = std::tan(cam->fieldOfView * 0.5f * engine::math::Deg2Rad);
    Vec3 eye = FitInView(points, tanV, cam->aspect(), area, cam->nearClipPlane);
    // These limits win over the fit. Scaling x and y alike keeps the slopes to the car's centre:
    // (1, 0.5, -4) held at 6 becomes (1.5, 0.75, -6).
    const float reach = std::clamp(-eye.z, minDistance, maxDistance);
    if (reach != -eye.z) {
        // Held nearer or farther than the fit: keep the car where the fit centred it.
        eye.x *= reach / -eye.z;
        eye.y *= reach / -eye.z;
        eye.z = -reach;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    if (snap_ > 0 || dt <= 0)
        eye_ = eye;
    else
        eye_ += (eye - eye_) * (1 - std::exp(-dt / 0.15f));
    snap_ = std::max(0, snap_ - 1);

    Vec3 world = centre + turn * eye_;
    if (pivot) {
        // Ahead of the pivot's rest by as much as its tween still has to go.
        engine::Transform* holder = pivot->parent();
        const Vec3 ahead = pivot->localPosition() - pivotRest;
        world += holder ? holder->rotation() * ahead : ahead;
    }
    if (room.radius > 0) {
        // Applied last, so neither easing nor the pivot can carry the camera out. An offset of (6,
        // 8) across with a radius of 5 becomes (3, 4), keeping its direction.
        Vec3 off = world - room.centre;
        const float across = std::hypot(off.x, off.z);
        if (across > room.radius) {
            off.x *= room.radius / across;
            off.z *= room.radius / across;
        }
        off.y = std::clamp(off.y, room.low, room.high);
        world = room.centre + off;
    }
    transform().SetPosition(world);
}

}  // namespace scenes::menu
