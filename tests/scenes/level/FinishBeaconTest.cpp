// The target of every shipped level marked from afar: a beacon that stands clear of the
// target's kerb, rises from the sea to high over the target, collides with nothing, and whose
// lamps are in sight from over the start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"
#include "tests/scenes/level/ShippedLevels.h"

namespace scenes::level {
namespace {

using namespace engine;

TEST(FinishBeacon, EveryShippedTargetHasOneInSightFromTheStart) {
    int levels = 0;
    for (const game::LevelDefinition& level : ShippedLevels()) {
        SCOPED_TRACE(level.id);
        ASSERT_TRUE(level.landing);
        ++levels;
        Harness h;
        GameObject* root = GameObject::Create(level.id);
        BuildLevel(*root, level, {}, {});
        h.Frame();
        Physics::SyncTransforms();
        Transform* beacon = root->transform().Find("LandingPlatform")->Find("FinishBeacon");
        ASSERT_NE(beacon, nullptr);
        EXPECT_TRUE(beacon->gameObject().GetComponentsInChildren<Collider>().empty());

        Transform* course = root->transform().Find("Course");
        const Vec3 target = level.landing->pose.position;
        const float radius = 8 * level.landing->scale;
        int lamps = 0, inSight = 0;
        for (int i = 0; i < beacon->childCount(); ++i) {
            Transform& part = *beacon->GetChild(i);
            Vec3 at = part.position();
            Vec2 offset(at.x - target.x, at.z - target.z);
            // Clear of the kerb round the top (0.6 thick, outside the radius).
            EXPECT_GT(glm::length(offset), radius + 1) << part.gameObject().name;
            if (part.gameObject().name == "Mast") {
                Vec3 half = part.lossyScale() * 0.5f;
                EXPECT_LT(at.y - half.y, level.oceanHeight) << "stands on nothing";
                EXPECT_GT(at.y + half.y, target.y + 20);
            }
            if (part.gameObject().name != "Lamp") continue;
            ++lamps;
            // From over the start (where the opening flight hands over to the car),
            // nothing of the course hides the lamp. Props are left out: they move.
            Vec3 eye = level.spawn + Vec3(0, 5, 0);
            Vec3 to = at - eye;
            RaycastHit hit;
            bool blocked = Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) - 2) &&
                           hit.collider->transform().IsChildOf(course);
            inSight += !blocked;
        }
        EXPECT_EQ(lamps, 2);
        EXPECT_GE(inSight, 1) << "both lamps hidden from the start";
    }
    EXPECT_EQ(levels, 20);
}

}  // namespace
}  // namespace scenes::level
