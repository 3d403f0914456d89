/*
 * Picks the active camera and converts points between world, viewport, screen and ray form.
 * Matrices and pixel values are recomputed on each call from the public fields, the transform and
 * the current target size, so nothing has to be refreshed after a change. Screen conversions are
 * viewport conversions shifted and scaled by pixelRect(), and the way back to world space goes
 * through ViewportPointToRay().
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Returns at the first active camera with the tag; the first active untagged one is kept only as a
// fallback.
Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : e->world().FindAll<Camera>(false)) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelWidth() const {
    return pixelRect().width;
}
float Camera::pixelHeight() const {
    return pixelRect().height;
}

Rect Camera::pixelRect() const {
    float w = targetTexture ? float(targetTexture->width()) : float(Screen::width);
    float h = targetTexture ? float(targetTexture->height()) : float(Screen::height);
    // At least one pixel each way, so aspect() and the screen conversions never divide by zero. On
    // a 1920x1080 target, a rect of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
    return {rect.x * w, rect.y * h, std::max(rect.width * w, 1.0f),
            std::max(rect.height * h, 1.0f)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Cameras ignore scale: the view is the inverse of the rigid pose.
    Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    // With a perspective projection w is the depth in front of the camera, so a point in the
    // camera's own plane would divide by zero. Points well behind keep a negative w, which mirrors
    // x and y; the negative z returned tells them apart.
    if (std::abs(clip.w) < 1e-8f) clip.w = 1e-8f;
    Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // A point `z` units in front of the camera along the ray through the viewport point.
    Ray ray = ViewportPointToRay(Vec2(viewport));
    Vec3 fwd = transform().forward();
    float along = glm::dot(ray.direction, fwd);
    // z is measured along forward, not along the slanted ray, so it is divided by the cosine
    // between them: z = 10 at a cosine of 0.5 means 20 units along the ray.
    return ray.origin + ray.direction * (viewport.z / (along > 1e-6f ? along : 1e-6f));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint(
        {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
    Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec2 ndc = vp * 2.0f - 1.0f;
    Vec4 nearP = inv * Vec4(ndc, -1, 1);
    Vec4 farP = inv * Vec4(ndc, 1, 1);
    Vec3 n = Vec3(nearP) / nearP.w, f = Vec3(farP) / farP.w;
    Ray ray;
    ray.direction = glm::normalize(f - n);
    // Start at the camera plane (z = 0 in camera space), as picking expects.
    if (orthographic)
        ray.origin = n - ray.direction * nearClipPlane;
    else
        ray.origin = transform().position();
    return ray;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Rect r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height});
}

void Camera::Render() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->RenderCamera(*this);
}

}  // namespace engine
