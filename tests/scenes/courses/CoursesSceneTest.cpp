#include <gtest/gtest.h>

#include <set>

#include "engine/core/TestHarness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineMesh.h"
#include "game/course/MPCTrackAsphaltWall.h"
#include "game/course/TrackAsphaltWallMeshModifier.h"
#include "game/course/TrackMetalRainbowMeshModifier.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using namespace engine;

// The gallery is built like a level: values first, then the edit hooks. When it has loaded,
// every piece has its geometry, its colliders and its colours.
TEST(CoursesScene, PiecesHaveGeometryAndCollidersAtStart) {
    Harness h;
    RegisterCoursesScene(h.engine().scenes());
    h.engine().scenes().LoadScene(kCoursesScene);
    h.Frame();
    h.Frame();

    auto generators = h.world().FindAll<SplineMesh>();
    int copings = 0;
    ASSERT_GE(generators.size(), 15u);
    for (SplineMesh* g : generators) {
        SCOPED_TRACE(g->gameObject().name);
        ASSERT_NE(g->mesh(), nullptr);
        EXPECT_GT(g->mesh()->vertexCount(), 0);
        EXPECT_EQ(g->GetComponent<MeshFilter>()->mesh, g->mesh());
        EXPECT_FALSE(g->rebuildPending());
        // Wall copings are looks only; every other piece is solid.
        auto* collider = g->GetComponent<MeshCollider>();
        if (g->gameObject().name == "coping") {
            EXPECT_EQ(collider, nullptr);
            ++copings;
        } else {
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->sharedMesh, g->mesh());
        }
    }
    EXPECT_EQ(copings, int(h.world().FindAll<game::MPCTrackAsphaltWall>().size()));
    EXPECT_GT(copings, 0);

    auto* walls = h.world().FindFirst<game::TrackAsphaltWallMeshModifier>();
    ASSERT_NE(walls, nullptr);
    for (const MeshPtr& cap : {walls->fillFirstMesh, walls->fillLastMesh}) {
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->vertexCount(), 4);
    }
    EXPECT_NEAR(walls->GetComponent<SplineMesh>()->mesh()->bounds.min().y, 0, 1e-4);

    auto* rainbow = h.world().FindFirst<game::TrackMetalRainbowMeshModifier>();
    ASSERT_NE(rainbow, nullptr);
    std::set<std::tuple<float, float, float>> colours;
    for (const Color& c : rainbow->meshGenerator->mesh()->colors) colours.insert({c.r, c.g, c.b});
    EXPECT_EQ(colours.size(), rainbow->colors.size());

    // The road at the start of the course is solid ground for the car.
    Vec3 start = h.world().FindFirst<Spline>()->Evaluate(0.02).position;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(start + Vec3(0, 20, 0), Vec3(0, -1, 0), hit, 40));
    EXPECT_NEAR(hit.point.y, start.y, 0.05f);
}

}  // namespace
}  // namespace scenes
