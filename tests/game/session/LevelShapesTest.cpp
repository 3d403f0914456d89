// The shipped levels are told apart by their courses: no two open the same way and no two
// are the same course drawn at another size. Routes are sampled as the autopilot samples
// them (game::RouteTable over the level's route spline), from the spawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/spline/Spline.h"
#include "game/session/LevelLoader.h"
#include "game/session/RouteTable.h"

namespace game {
namespace {

struct Course {
    std::string id;
    std::vector<engine::Vec3> route;  // a sample a metre, relative to the route's first point
    engine::Vec3 landing{0};          // the target, relative to the same point
    float length = 0;
};

std::vector<Course> ShippedCourses() {
    std::vector<Course> out;
    std::string folder = engine::Application::ContentFile("levels");
    for (GameMode mode : {GameMode::Track, GameMode::FallBreak})
        for (const LevelLoadResult& r : LevelLoader::LoadMode(folder, mode)) {
            if (!r.ok()) continue;
            const LevelDefinition& level = *r.level;
            const LevelSpline* def = level.FindSpline(level.autopilot.route);
            if (!def) continue;
            auto* spline = engine::GameObject::Create(level.id)->AddComponent<engine::Spline>();
            std::vector<engine::SplinePoint> points;
            for (const LevelSplinePoint& p : def->points)
                points.push_back({p.position, p.normal, p.size, engine::Color::White()});
            spline->SetPoints(std::move(points));
            RouteTable table;
            table.Update(spline);
            Course c{level.id, {}, engine::Vec3(0), spline->length()};
            for (size_t i = 0; i < table.size(); ++i) c.route.push_back(table[i] - table[0]);
            if (level.landing) c.landing = level.landing->pose.position - table[0];
            out.push_back(std::move(c));
        }
    return out;
}

// The farthest two routes part over their first `metres`, sample by sample.
float Parting(const Course& a, const Course& b, size_t metres) {
    float most = 0;
    size_t n = std::min({metres, a.route.size(), b.route.size()});
    for (size_t i = 0; i < n; ++i) most = std::max(most, glm::length(a.route[i] - b.route[i]));
    return most;
}

// The farthest two courses part once each is scaled to a route of unit length: sampled at
// the same fractions of their routes, and at their targets.
float ShapeParting(const Course& a, const Course& b) {
    const int kSamples = 64;
    auto at = [&](const Course& c, int k) {
        size_t i =
            std::min(c.route.size() - 1, size_t(double(k) / kSamples * (c.route.size() - 1)));
        return c.route[i] / c.length;
    };
    float most = glm::length(a.landing / a.length - b.landing / b.length);
    for (int k = 0; k <= kSamples; ++k) most = std::max(most, glm::length(at(a, k) - at(b, k)));
    return most;
}

TEST(LevelShapes, NoTwoLevelsShareAnOpeningOrAShape) {
    engine::Harness h;
    std::vector<Course> courses = ShippedCourses();
    ASSERT_EQ(courses.size(), 20u);
    // Every route starts along +X, so openings part only where they first turn, climb or
    // drop: somewhere in their first 200 m two of them are half a road's width (8 m) apart,
    // so that one's centre line leaves the other's road. Two shapes part by a twentieth of
    // their route's length somewhere along it or at the target.
    const float kOpening = 8, kShape = 0.05f;
    float closestOpening = 1e9f, closestShape = 1e9f;
    for (size_t i = 0; i < courses.size(); ++i)
        for (size_t j = i + 1; j < courses.size(); ++j) {
            const Course &a = courses[i], &b = courses[j];
            float opening = Parting(a, b, 200), shape = ShapeParting(a, b);
            EXPECT_GE(opening, kOpening) << a.id << " and " << b.id << " open alike";
            EXPECT_GE(shape, kShape) << a.id << " and " << b.id << " are one shape";
            closestOpening = std::min(closestOpening, opening);
            closestShape = std::min(closestShape, shape);
        }
    std::printf("closest openings part by %.1f m, closest shapes by %.3f\n", closestOpening,
                closestShape);
}

}  // namespace
}  // namespace game
