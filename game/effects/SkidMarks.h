#pragma once
// Tyre marks left on the road while a wheel slides: one strip per wheel of short quads laid on
// the surface, kept in a ring of segments so that the oldest marks give way to new ones and
// fade as they go. One mesh for every strip, rebuilt at most once a frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"

namespace game::effects {

class SkidMarks : public engine::Component {
  public:
    float width = 0.24f;
    float minStep = 0.25f;  // metres between points of a strip
    float lift = 0.025f;    // above the surface, out of its depth

    // Continues the strip of `wheel` to `point` on a surface facing `normal`; `strength`
    // 0..1 sets how dark the mark is. The first point of a strip only starts it.
    void Add(int wheel, const engine::Vec3& point, const engine::Vec3& normal, float strength);
    // Ends the strip of `wheel`: its next point starts a new one.
    void End(int wheel);
    void Clear();

    int segmentCount() const { return int(segments_.size()); }
    int capacity() const;
    const engine::MeshPtr& mesh() const { return mesh_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    struct Point {
        engine::Vec3 position{0}, normal{0, 1, 0};
        bool live = false;
    };
    struct Segment {
        engine::Vec3 a0, a1, b0, b1;  // corners: a at the start, b at the end
        engine::Vec3 normal;
        float strength;
    };
    void Rebuild();

    std::vector<Point> last_;
    std::vector<Segment> segments_;  // a ring once full
    size_t next_ = 0;
    engine::MeshPtr mesh_;
    bool dirty_ = false;
};

}  // namespace game::effects
