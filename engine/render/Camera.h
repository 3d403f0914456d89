#pragma once
// A perspective (or orthographic) camera. Left-handed: it looks along its transform's +Z with
// +Y up. Screen points are in pixels with the origin at the bottom-left of the camera's
// target; their z is the distance in world units in front of the camera.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {

class RenderTexture;
class Material;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Bytes(49, 77, 121, 0);
    float depth = 0;                         // cameras draw in ascending depth
    Rect rect{0, 0, 1, 1};                   // normalised viewport within the target
    RenderTexture* targetTexture = nullptr;  // null: the screen
    unsigned cullingMask = 0xffffffffu;      // bit per layer
    std::shared_ptr<Material> skybox;        // this camera's own sky; null: RenderSettings

    // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;  // clip space z in [-1, 1]

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    // Renders this camera once, now, into its target (for cameras kept disabled on purpose).
    void Render();
};

}  // namespace engine
