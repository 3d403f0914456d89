/*
 * Samples a spline into world-space points at even distances and finds how far along them a
 * position lies. Update has to fill the table before Progress can give more than 0. The table
 * remembers no traveller: the caller hands the last answer back in as lastProgress.
 */
#include "game/session/RouteTable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

namespace game {

void RouteTable::Update(const engine::Spline* spline) {
    if (!spline) {
        points_.clear();
        spline_ = nullptr;
        return;
    }
    if (!points_.empty() && spline == spline_ && version_ == spline->version()) return;
    spline_ = spline;
    version_ = spline->version();
    points_.clear();
    double length = spline->length();
    // A length of 0 still yields two points, the start and the end.
    if (!std::isfinite(length) || length < 0) length = 0;
    // Sampled by index (a float distance stepped by 1 stops growing at 2^24), and never more
    // than kMaxSamples: a longer route is sampled more coarsely.
    step_ = float(std::max<double>(kStep, length / double(kMaxSamples)));
    const engine::Transform& t = spline->transform();
    size_t count = size_t(length / step_);
    points_.reserve(count + 2);
    for (size_t i = 0; i <= count; ++i)
        points_.push_back(
            t.TransformPoint(spline->EvaluateAtDistance(float(double(i) * step_)).position));
    // The end is added by itself, so the last gap may be shorter than step_: a length of 10.4
    // gives samples at 0 to 10 and then the end.
    points_.push_back(t.TransformPoint(spline->Evaluate(1).position));
}

float RouteTable::Progress(const engine::Vec3& position, float lastProgress,
                           const Search& search) const {
    if (points_.empty()) return 0;
    auto nearest = [&](int from, int to, float& best) {
        int found = std::max(0, from);
        best = 1e30f;
        for (int i = std::max(0, from); i <= std::min(int(points_.size()) - 1, to); ++i) {
            float d = glm::length(points_[size_t(i)] - position);
            if (d < best) best = d, found = i;
        }
        return found;
    };
    int last = int(lastProgress / step_);
    float best;
    int i = nearest(last - search.behind, last + search.ahead, best);
    // An empty window leaves `best` at 1e30, which also leads to the full search.
    if (best > search.lostRadius) i = nearest(0, int(points_.size()) - 1, best);
    // Refine between the neighbours.
    float s = float(i) * step_;
    if (i + 1 < int(points_.size())) {
        engine::Vec3 a = points_[size_t(i)], b = points_[size_t(i + 1)];
        float len = glm::length(b - a);
        // Projects onto the stretch ahead; a position behind the sample clamps to 0. The length
        // test avoids dividing by zero where two samples coincide.
        if (len > 1e-4f) s += std::clamp(glm::dot(position - a, b - a) / len, 0.0f, len);
    }
    return s;
}

}  // namespace game
