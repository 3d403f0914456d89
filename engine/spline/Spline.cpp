/*
 * Turns a percentage into a point and frame in three steps: Evaluate scales it to a distance,
 * EvaluateAtDistance looks the distance up in a cumulative length table, and EvaluateParameter
 * computes the curve at the parameter found. The setters only bump version_ through Changed; the
 * table is rebuilt by EnsureTable on the next length query.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Spline::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Changed();
}

void Spline::SetPoint(int index, const SplinePoint& point) {
    if (index < 0 || index >= pointCount()) return;
    points_[index] = point;
    Changed();
}

void Spline::SetType(Type type) {
    type_ = type;
    Changed();
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Changed();
}

void Spline::SetPrecision(int subdivisions) {
    // At least 1, since the parameter is computed by dividing by precision_.
    precision_ = std::max(1, subdivisions);
    Changed();
}

void Spline::Changed() {
    ++version_;
}

int Spline::SpanCount() const {
    int n = pointCount();
    if (n < 2) return 0;
    // A closed curve has an extra span from the last point back to the first: four points give
    // four spans closed, three open.
    return closed_ ? n : n - 1;
}

const SplinePoint& Spline::PointAt(int index) const {
    int n = pointCount();
    // The second modulo handles negative indices, as % keeps the sign: with four points, -1
    // becomes 3.
    if (closed_)
        index = ((index % n) + n) % n;
    else
        index = std::clamp(index, 0, n - 1);
    return points_[index];
}

Vec3 Spline::ControlPosition(int index) const {
    int n = pointCount();
    // Reflecting the neighbour makes an open end leave along its own chord.
    if (!closed_ && index < 0) return 2.0f * points_[0].position - points_[1].position;
    if (!closed_ && index >= n) return 2.0f * points_[n - 1].position - points_[n - 2].position;
    return PointAt(index).position;
}

SplineSample Spline::EvaluateParameter(double t) const {
    SplineSample s;
    int spans = SpanCount();
    if (spans == 0) {
        if (!points_.empty()) {
            s.position = points_[0].position;
            s.size = points_[0].size;
            s.color = points_[0].color;
        }
        return s;
    }
    t = std::clamp(t, 0.0, static_cast<double>(spans));
    // At the very end t equals spans, so k is held to the last span and u becomes 1.
    int k = std::min(static_cast<int>(t), spans - 1);
    float u = static_cast<float>(t - k);

    Vec3 p1 = ControlPosition(k), p2 = ControlPosition(k + 1);
    Vec3 tangent;
    if (type_ == Type::Linear) {
        s.position = math::LerpUnclamped(p1, p2, u);
        tangent = p2 - p1;
    } else {
        Vec3 p0 = ControlPosition(k - 1), p3 = ControlPosition(k + 2);
        // Catmull-Rom cubic in Horner form: u = 0 gives p1 and u = 1 gives p2, so the curve passes
        // through the points, while p0 and p3 shape only the tangents.
        Vec3 a = 2.0f * p1, b = p2 - p0, c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3,
             d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
        s.position = 0.5f * (a + u * (b + u * (c + u * d)));
        tangent = 0.5f * (b + u * (2.0f * c + u * 3.0f * d));
    }
    // A vanishing derivative gives no direction, so the chord stands in; if the two points
    // coincide as well, the fixed forward axis is used.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = p2 - p1;
    s.forward = math::Normalized(tangent);
    if (glm::dot(s.forward, s.forward) < 0.5f) s.forward = math::Forward;

    const SplinePoint& a = PointAt(k);
    const SplinePoint& b = PointAt(k + 1);
    Vec3 n = math::LerpUnclamped(a.normal, b.normal, u);
    Vec3 up = n - s.forward * glm::dot(n, s.forward);
    if (glm::dot(up, up) < 1e-8f) {
        // The normal runs along the curve (a vertical stretch): keep any perpendicular.
        up = glm::cross(s.forward, std::abs(s.forward.x) < 0.9f ? math::Right : math::Forward);
    }
    s.up = glm::normalize(up);
    s.right = glm::normalize(glm::cross(s.up, s.forward));
    s.size = math::LerpUnclamped(a.size, b.size, u);
    s.color = Color::LerpUnclamped(a.color, b.color, u);
    return s;
}

void Spline::EnsureTable() const {
    if (tableVersion_ == version_) return;
    tableVersion_ = version_;
    int steps = SpanCount() * precision_;
    table_.assign(steps + 1, 0.0f);
    Vec3 prev = EvaluateParameter(0).position;
    for (int i = 1; i <= steps; ++i) {
        Vec3 p = EvaluateParameter(static_cast<double>(i) / precision_).position;
        // Lengths are sums of straight chords between subdivisions, so they approach the true arc
        // length as precision_ grows.
        table_[i] = table_[i - 1] + glm::length(p - prev);
        prev = p;
    }
}

float Spline::length() const {
    EnsureTable();
    return table_.empty() ? 0.0f : table_.back();
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
    EnsureTable();
    SplineSample s;
    if (table_.size() < 2 || table_.back() <= 0) {
        s = EvaluateParameter(0);
        return s;
    }
    float total = table_.back();
    distance = std::clamp(distance, 0.0f, total);
    // Finds the first entry beyond the distance and interpolates back from it. With table 0, 2, 5
    // and distance 3, hi is 2, lo is 1 and f is 1/3, giving parameter (1 + 1/3) / precision_. At
    // the full length nothing lies beyond, so hi is clamped to the last entry.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    size_t hi = std::min<size_t>(std::max<ptrdiff_t>(it - table_.begin(), 1), table_.size() - 1);
    size_t lo = hi - 1;
    float span = table_[hi] - table_[lo];
    double f = span > 0 ? (distance - table_[lo]) / span : 0.0;
    s = EvaluateParameter((lo + f) / precision_);
    s.percent = distance / total;
    return s;
}

SplineSample Spline::Evaluate(double percent) const {
    return EvaluateAtDistance(static_cast<float>(std::clamp(percent, 0.0, 1.0) * length()));
}

}  // namespace engine
