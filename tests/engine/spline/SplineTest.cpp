/*
 * Checks that a spline is sampled by distance: Evaluate takes a fraction of the whole length and
 * returns a position, a forward, up and right frame, a size and a colour. MakeSpline builds the
 * component on a new object, Catmull-Rom unless told otherwise, and ExpectNear compares vectors
 * axis by axis. The cases run from a straight line to a bend, a rolled frame, degenerate point
 * lists and a closed loop.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Spline* MakeSpline(std::vector<SplinePoint> points, Spline::Type type = Spline::Type::CatmullRom) {
    auto* s = GameObject::Create("spline")->AddComponent<Spline>();
    s->SetType(type);
    s->SetPoints(std::move(points));
    return s;
}

TEST(Spline, StraightLineByFractionAndDistance) {
    Harness h;
    Spline* s = MakeSpline({{Vec3(0, 0, 0)}, {Vec3(0, 0, 10)}, {Vec3(0, 0, 20)}});
    EXPECT_NEAR(s->length(), 20, 1e-3);
    // Fractions outside 0 to 1 stop at the ends: -1 gives the start and 2 gives z 20.
    struct Case {
        double percent;
        Vec3 position;
    } cases[] = {{0, {0, 0, 0}},  {0.25, {0, 0, 5}}, {0.5, {0, 0, 10}},
                 {1, {0, 0, 20}}, {-1, {0, 0, 0}},   {2, {0, 0, 20}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.percent);
        SplineSample p = s->Evaluate(c.percent);
        ExpectNear(p.position, c.position);
        ExpectNear(p.forward, math::Forward);
        ExpectNear(p.up, math::Up);
        ExpectNear(p.right, math::Right);
    }
    // A distance is in units of length, not a fraction: 15 of 20 is the same place as 0.75.
    ExpectNear(s->EvaluateAtDistance(15).position, Vec3(0, 0, 15));
}

TEST(Spline, EqualFractionsAreEqualDistancesOnACurve) {
    Harness h;
    // Unevenly spaced points round a bend: the parameter would bunch up, the length must not.
    Spline* s =
        MakeSpline({{Vec3(0, 0, 0)}, {Vec3(0, 0, 5)}, {Vec3(10, 0, 20)}, {Vec3(40, 5, 25)}});
    const int n = 40;
    const float step = s->length() / n;
    for (int i = 0; i < n; ++i) {
        Vec3 a = s->Evaluate(double(i) / n).position, b = s->Evaluate(double(i + 1) / n).position;
        // The straight gap between neighbouring samples is slightly shorter than the curve between
        // them, so 2% is allowed around length / 40.
        EXPECT_NEAR(glm::length(b - a), step, step * 0.02f) << i;
    }
}

TEST(Spline, FrameFollowsNormalsAndInterpolatesSizeAndColour) {
    Harness h;
    // A 90-degree roll between the two ends: halfway the road leans 45 degrees.
    Spline* s = MakeSpline({{Vec3(0, 0, 0), Vec3(0, 1, 0), 1, Color::Red()},
                            {Vec3(0, 0, 10), Vec3(-1, 0, 0), 3, Color::Blue()}},
                           Spline::Type::Linear);
    // Up lies midway between (0, 1, 0) and (-1, 0, 0), about (-0.707, 0.707, 0), and right turns
    // with it. Size is the mean of 1 and 3, and the colour is half red, half blue.
    SplineSample mid = s->Evaluate(0.5);
    ExpectNear(mid.up, glm::normalize(Vec3(-1, 1, 0)));
    ExpectNear(mid.right, glm::normalize(Vec3(1, 1, 0)));
    EXPECT_NEAR(mid.size, 2, 1e-4);
    EXPECT_NEAR(mid.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(mid.color.b, 0.5f, 1e-4);
}

TEST(Spline, DegenerateSplinesEvaluateWithoutFailing) {
    Harness h;
    // Without points the length is 0 and the sample sits at the origin; a single point is returned
    // as it is.
    Spline* none = MakeSpline({});
    EXPECT_EQ(none->length(), 0);
    ExpectNear(none->Evaluate(0.5).position, Vec3(0));
    Spline* one = MakeSpline({{Vec3(1, 2, 3)}});
    ExpectNear(one->Evaluate(0.5).position, Vec3(1, 2, 3));
    // A normal along the curve cannot give the roll; any perpendicular up will do.
    Spline* up = MakeSpline({{Vec3(0), Vec3(0, 1, 0)}, {Vec3(0, 10, 0), Vec3(0, 1, 0)}});
    SplineSample p = up->Evaluate(0.5);
    // The direction of up is free here, so just the right angle and the unit length are checked.
    EXPECT_NEAR(glm::dot(p.up, p.forward), 0, 1e-4);
    EXPECT_NEAR(glm::length(p.right), 1, 1e-4);
}

TEST(Spline, ClosedSplineReturnsToItsStart) {
    Harness h;
    Spline* s =
        MakeSpline({{Vec3(0, 0, 0)}, {Vec3(10, 0, 10)}, {Vec3(0, 0, 20)}, {Vec3(-10, 0, 10)}});
    // Measured before closing, which adds the stretch from the last point back to the first.
    float open = s->length();
    uint64_t v = s->version();
    s->SetClosed(true);
    // The version has to rise when the shape changes, so that a reader can tell its copy is stale.
    EXPECT_GT(s->version(), v);
    EXPECT_GT(s->length(), open);
    ExpectNear(s->Evaluate(1).position, Vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine
