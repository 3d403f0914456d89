#pragma once
// A smooth curve through authored points, evaluated by fraction of its length or by distance.
// Points live in the spline object's local space; each carries an up direction (the road's
// normal, which sets its roll), a size that scales what is extruded along it, and a colour.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

struct SplinePoint {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    float size = 1;
    Color color = Color::White();
};

// A point on the curve with its frame: `forward` along the curve, `up` from the points'
// normals made perpendicular to it, `right` = up x forward (left-handed, +X right).
struct SplineSample {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    float size = 1;
    Color color = Color::White();
    double percent = 0;
};

class Spline : public Component {
  public:
    enum class Type { CatmullRom, Linear };

    const std::vector<SplinePoint>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    void SetPoints(std::vector<SplinePoint> points);
    void SetPoint(int index, const SplinePoint& point);

    Type type() const { return type_; }
    void SetType(Type type);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    // Subdivisions per span of the arc-length table; more is more even spacing.
    int precision() const { return precision_; }
    void SetPrecision(int subdivisions);

    float length() const;
    // `percent` is the fraction of the length, clamped to [0, 1] (so equal steps of percent
    // are equal distances along the curve).
    SplineSample Evaluate(double percent) const;
    SplineSample EvaluateAtDistance(float distance) const;
    Vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }

    // Bumped on every change; generators rebuild when it moves.
    uint64_t version() const { return version_; }

  private:
    void Changed();
    void EnsureTable() const;
    int SpanCount() const;
    const SplinePoint& PointAt(int index) const;     // wraps when closed, clamps when open
    Vec3 ControlPosition(int index) const;           // extends open ends by reflection
    SplineSample EvaluateParameter(double t) const;  // t in spans: span k covers [k, k + 1]

    std::vector<SplinePoint> points_;
    Type type_ = Type::CatmullRom;
    bool closed_ = false;
    int precision_ = 24;
    uint64_t version_ = 1;

    // Cumulative length at parameter i / precision_.
    mutable std::vector<float> table_;
    mutable uint64_t tableVersion_ = 0;
};

}  // namespace engine
