// The showroom is a closed room: from every pose the garage camera can take (every yaw, the
// pitch limits and the elastic overshoot past them, wide and upright windows, the camera placed
// by its framing for the pose), every ray through
// the camera's view meets the inside of the room's shell, so nothing outside it ever shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/cameras/GarageCameraController.h"
#include "game/menu/CarCatalog.h"
#include "scenes/menu/GarageScreen.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Distance along the ray to the triangle, or a negative number when it misses. A ray along an
// edge counts for both triangles.
float Hit(const Vec3& from, const Vec3& dir, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return -1;
    Vec3 s = from - a;
    float u = glm::dot(s, p) / det;
    constexpr float kEdge = 1e-4f;
    if (u < -kEdge || u > 1 + kEdge) return -1;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(dir, q) / det;
    if (v < -kEdge || u + v > 1 + kEdge) return -1;
    return glm::dot(e2, q) / det;
}

class ShowroomStageTest : public ServicesTest {};

TEST_F(ShowroomStageTest, EveryViewTheOrbitAllowsEndsOnTheInsideOfTheRoom) {
    UserData::current = std::make_unique<UserData>();
    UserData::isLoaded = true;
    StartedAdManager();
    CarCatalog catalog = CarCatalog::FromText(R"({"cars": [{"id": "Sedan"}]})", "cars.json");
    h.world().BeginBatch();
    scenes::GarageParts parts = scenes::BuildGarage(catalog, {.thumbnails = false});
    h.world().EndBatch();
    engine::Transform* shell = parts.showroom->transform().Find("Cyclorama");
    ASSERT_NE(shell, nullptr);
    const engine::Mesh& mesh = *shell->gameObject().GetComponent<engine::MeshFilter>()->mesh;
    std::vector<Vec3> world;
    for (const Vec3& v : mesh.vertices) world.push_back(shell->TransformPoint(v));
    const std::vector<uint32_t> tris = mesh.AllTriangles();
    game::GarageCameraController& orbit = *parts.orbit;
    engine::Camera& camera = *parts.camera;

    // Held as a drag holds it, past the limits too.
    orbit.isDragging = true;
    int rays = 0;
    for (auto [w, hgt] : {std::pair{1280, 720}, {2340, 1080}, {1080, 2340}, {720, 1280}}) {
        engine::Screen::width = w;
        engine::Screen::height = hgt;
        h.Frame();  // the framing sets the field of view for the shape
        const float aspect = float(w) / float(hgt);
        const float tanV = std::tan(glm::radians(camera.fieldOfView * 0.5f));
        for (float pitch :
             {orbit.minPitch - 15, orbit.minPitch, 25.0f, orbit.maxPitch, orbit.maxPitch + 15})
            for (float yaw = 0; yaw < 360; yaw += 30) {
                orbit.SetRotation(pitch, yaw, 0);
                h.Frame();  // the framing places the camera for the pose
                const engine::Transform& eye = camera.transform();
                Vec3 at = eye.position(), fwd = eye.forward(), up = eye.up(), right = eye.right();
                for (float sy : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                    for (float sx : {-1.0f, 0.0f, 1.0f}) {
                        Vec3 dir =
                            glm::normalize(fwd + up * (sy * tanV) + right * (sx * tanV * aspect));
                        Vec3 from = at + dir * camera.nearClipPlane;
                        float nearest = 1e9f;
                        Vec3 normal(0);
                        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                            const Vec3 &a = world[tris[i]], &b = world[tris[i + 1]],
                                       &c = world[tris[i + 2]];
                            float d = Hit(from, dir, a, b, c);
                            if (d > 0 && d < nearest) {
                                nearest = d;
                                normal = mesh.normals[tris[i]] + mesh.normals[tris[i + 1]] +
                                         mesh.normals[tris[i + 2]];
                            }
                        }
                        ++rays;
                        ASSERT_LT(nearest, 1e8f) << "a view out of the room at " << w << "x" << hgt
                                                 << ", pitch " << pitch << ", yaw " << yaw;
                        EXPECT_LT(glm::dot(normal, dir), 0)
                            << "the back of the wall at pitch " << pitch << ", yaw " << yaw;
                    }
            }
    }
    EXPECT_EQ(rays, 4 * 5 * 12 * 15);
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

}  // namespace
}  // namespace game::testing
