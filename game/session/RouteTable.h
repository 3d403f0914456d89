#pragma once
// A level route sampled in world space every metre (more coarsely on a very long route), and
// the distance along it of a point: the sample nearest the point, refined towards the next one,
// looked for first near the last answer so that a course passing over itself keeps its order.
// The autopilot steers by it and the reset finds the last stretch of road passed by it.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Spline;
}

namespace game {

class RouteTable {
  public:
    static constexpr float kStep = 1;              // spacing, units
    static constexpr size_t kMaxSamples = 200000;  // samples at most

    // Where to look first: this many samples behind and ahead of the last answer; farther
    // than `lostRadius` from what is found there, the whole route is searched.
    struct Search {
        int behind = 10;
        int ahead = 60;
        float lostRadius = 20;
    };

    // Samples `spline` again when it is another one or has changed; empty without one.
    void Update(const engine::Spline* spline);
    bool empty() const { return points_.empty(); }
    size_t size() const { return points_.size(); }
    const engine::Vec3& operator[](size_t i) const { return points_[i]; }
    float step() const { return step_; }

    float Progress(const engine::Vec3& position, float lastProgress, const Search& search) const;

  private:
    std::vector<engine::Vec3> points_;
    float step_ = kStep;
    const engine::Spline* spline_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace game
