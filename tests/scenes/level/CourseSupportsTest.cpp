// What the shipped courses stand on: every elevated road gets supports down into the sea, made
// from the splines as built, and no column runs through another part of the course.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/MeshGenerator.h"
#include "engine/spline/Spline.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/CourseSupports.h"
#include "scenes/level/LevelBuilder.h"
#include "tests/scenes/level/ShippedLevels.h"

namespace scenes::level {
namespace {

using namespace engine;

TEST(CourseSupports, EveryElevatedRoadOfEveryShippedLevelStandsInTheSea) {
    int levels = 0;
    for (const game::LevelDefinition& level : ShippedLevels()) {
        SCOPED_TRACE(level.id);
        ++levels;
        // A harness per level gives each course its own world, so nothing from the level before is
        // found or counted.
        Harness h;
        GameObject* root = GameObject::Create(level.id);
        BuildLevel(*root, level, {}, {});
        h.Frame();  // pending generators build their meshes
        Transform* course = root->transform().Find("Course");
        ASSERT_NE(course, nullptr);
        // Planned again from the built course, because the finished supports are a single mesh
        // that no longer tells which piece a column belongs to.
        std::vector<SupportSite> sites = PlanSupports(*course, level);

        // Each piece that runs well above the sea for a stretch holds at least one.
        std::map<std::pair<int, int>, int> held;
        // Keyed by spline and piece index. Sites with a negative spline index hold no road piece,
        // so they never match a key looked up below.
        for (const SupportSite& s : sites) ++held[{s.spline, s.piece}];
        for (size_t si = 0; si < level.splines.size(); ++si) {
            const auto* spline =
                course->Find(level.splines[si].name)->gameObject().GetComponent<Spline>();
            for (size_t pi = 0; pi < level.splines[si].pieces.size(); ++pi) {
                const game::LevelPiece& p = level.splines[si].pieces[pi];
                // A piece's from and to are fractions of its spline, so 0.25 to 0.75 of a spline
                // 200 long counts as 100.
                float length = spline->length() * float(p.to - p.from);
                // The lowest of eleven evenly spaced points, both ends included, stands for the
                // height of the whole piece.
                float low = 1e9f;
                for (int i = 0; i <= 10; ++i)
                    low = std::min(low,
                                   spline->EvaluatePosition(p.from + (p.to - p.from) * i / 10).y);
                // One low point is enough to excuse a piece. With the sea at 0, a road dipping to
                // 9 is skipped, and one whose lowest sample is 10 must have a support if it is at
                // least 30 long.
                if (length < 30 || low - level.oceanHeight < 10) continue;
                // Looking up a piece without sites inserts a zero, so it fails here instead of
                // going unnoticed.
                EXPECT_GE((held[{int(si), int(pi)}]), 1)
                    << level.splines[si].name << " piece " << pi << " has nothing under it";
            }
        }
        if (level.landing) {
            // The target's own support is recognised by its negative spline index and by standing
            // under the target's centre in x and z; height plays no part.
            bool pedestal = false;
            for (const SupportSite& s : sites)
                pedestal |=
                    s.spline < 0 && glm::distance(Vec2(s.top.x, s.top.z),
                                                  Vec2(level.landing->pose.position.x,
                                                       level.landing->pose.position.z)) < 0.01f;
            EXPECT_TRUE(pedestal) << "the target stands on nothing";
        }

        // Every column reaches from under what it holds into the sea, and passes through
        // no vertex of the built course on the way down.
        std::vector<Vec3> built;
        for (MeshGenerator* g : course->gameObject().GetComponentsInChildren<MeshGenerator>()) {
            if (!g->mesh()) continue;
            Mat4 m = g->transform().localToWorldMatrix();
            // The w of 1 lets the matrix's translation apply, giving world positions that can be
            // compared with the columns.
            for (const Vec3& v : g->mesh()->vertices) built.push_back(Vec3(m * Vec4(v, 1)));
        }
        // Guards the column check below, which would pass without testing anything if no meshes
        // had been built.
        EXPECT_GT(built.size(), 300u);
        for (const SupportSite& s : sites) {
            EXPECT_LE(s.bottom, level.oceanHeight);
            EXPECT_GT(s.top.y, level.oceanHeight);
            for (const SupportColumn& c : s.columns)
                for (const Vec3& v : built)
                    if (v.y > s.bottom && v.y < c.top - 1) {
                        // Distance is measured in x and z, with a margin of 30% over the column's
                        // radius. The top unit of the column is left out because the road it holds
                        // is there: with a top at 40, a vertex at 39.5 is ignored and one at 20 is
                        // tested. The assertion is fatal, so a bad column reports one vertex and
                        // ends the test.
                        ASSERT_GT(glm::distance(c.at, Vec2(v.x, v.z)), s.columnRadius * 1.3f)
                            << "a column under " << s.top.x << "," << s.top.z
                            << " runs through the course at height " << v.y;
                    }
        }

        // One mesh, looks only: nothing to hit.
        Transform* supports = course->Find("Supports");
        ASSERT_NE(supports, nullptr);
        EXPECT_EQ(supports->gameObject().GetComponentInChildren<Collider>(), nullptr);
        const MeshPtr& mesh = supports->gameObject().GetComponent<MeshFilter>()->mesh;
        EXPECT_LE(mesh->bounds.min().y, level.oceanHeight);
    }
    // ShippedLevels leaves out files that do not load, and an empty folder would skip the loop
    // altogether, so the count is checked too.
    EXPECT_EQ(levels, 20);
}

// A road that crosses over another gets no column through the lower one, and a road at the
// sea needs none.
TEST(CourseSupports, NoColumnThroughARoadBelowAndNoneAtTheSea) {
    // The high road runs along x at height 40 and the low one along z at height 20, crossing at
    // the origin. The wet one lies 2 above a sea at 0. Their order here gives the spline indices
    // 0, 1 and 2 used below.
    game::LevelLoadResult r = game::LevelLoader::Parse(R"({
      "format": 1, "id": "track_02", "mode": "track", "spawn": [0, 40.6, 0],
      "timeAuthor": 30, "timeGold": 28, "timeSilver": 36,
      "world": {"ocean": {"height": 0}},
      "splines": [{"name": "high", "points": [[-100, 40, 0], [0, 40, 0], [100, 40, 0]],
                   "pieces": [{"kind": "asphaltSurface", "from": 0, "to": 1}]},
                  {"name": "low", "points": [[0, 20, -100], [0, 20, 0], [0, 20, 100]],
                   "pieces": [{"kind": "dot", "from": 0, "to": 1}]},
                  {"name": "wet", "points": [[300, 2, 0], [400, 2, 0]],
                   "pieces": [{"kind": "metalRainbow", "from": 0, "to": 1}]}],
      "landing": {"position": [200, 40, 0]},
      "autopilot": {"route": "high", "hints": [{"at": 0, "speed": 12}]}
    })",
                                                       "track_02.json");
    // Fatal, because the level is dereferenced from here on.
    ASSERT_TRUE(r.ok()) << r.Report();
    Harness h;
    GameObject* root = GameObject::Create("level");
    BuildLevel(*root, *r.level, {}, {});
    std::vector<SupportSite> sites = PlanSupports(*root->transform().Find("Course"), *r.level);
    int high = 0, low = 0;
    for (const SupportSite& s : sites) {
        EXPECT_NE(s.spline, 2) << "the road at the sea needs no support";
        if (s.spline == 0) {
            ++high;
            // The low road's centre line is x = 0, so a column's x is its sideways distance from
            // that road.
            for (const SupportColumn& c : s.columns)
                EXPECT_GT(std::abs(c.at.x), 7.0f)
                    << "a column of the high road stands on the low one";
        }
        low += s.spline == 1;
    }
    // Without a minimum, a plan that dropped the high road's columns altogether would also keep
    // clear of the low road.
    EXPECT_GE(high, 3);
    EXPECT_GE(low, 3);
}

}  // namespace
}  // namespace scenes::level
