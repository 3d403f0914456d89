#pragma once
// Low-poly mesh pieces for the cars: side profiles pushed across the car's width, boxes and
// wheels. Faces are flat-shaded (their own vertices), uv0 = (across the car, up the car) so a
// decal picture lines up on every car.
#include <vector>

#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"

namespace scenes::cars {

using engine::Vec2;
using engine::Vec3;

// Collects triangles into one mesh with any number of sub-meshes.
class MeshAssembler {
  public:
    // uv mapping frame: x across [-halfWidth, halfWidth], y over [yLow, yHigh].
    MeshAssembler(float halfWidth = 1, float yLow = 0, float yHigh = 1);

    // A flat polygon (convex, any winding) facing `normal`.
    void Polygon(const std::vector<Vec3>& points, const Vec3& normal, int submesh = 0);
    // A closed convex side profile (points (z, y)) between x = -half and +half; the width at
    // height y narrows from `halfLow` at `yLow` to `halfHigh` at `yHigh`.
    void Profile(const std::vector<Vec2>& zy, float halfLow, float halfHigh, float yLow,
                 float yHigh, int submesh = 0);
    // A body swept along z through cross-sections: at each station the section runs between
    // x = -half(y) and +half(y) from `bottom` to `top`, its two top edges chamfered by `bevel`.
    // Stations go front-ward (z rising); two stations at the same z make a step in the
    // underside, such as the edge of a wheel arch. The ends are closed.
    struct Station {
        float z, bottom, top;
    };
    void Sweep(const std::vector<Station>& stations, float halfLow, float halfHigh, float yLow,
               float yHigh, float bevel, int submesh = 0);
    // A flat quad with its normal taken from its corners, turned to face along `outward`;
    // nothing when the quad has no area.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
              int submesh = 0);
    // A flat round face (a lamp) of `segments` sides facing `normal`.
    void Disc(const Vec3& center, const Vec3& normal, float radius, int segments, int submesh = 0);
    // An axis-aligned box, turned by `rotation` about its centre.
    void Box(const Vec3& center, const Vec3& size, int submesh = 0,
             const engine::Quat& rotation = engine::Quat(1, 0, 0, 0));
    // A cylinder along X centred at `center`.
    void Cylinder(const Vec3& center, float radius, float width, int segments, int submesh = 0);
    // A ring along X (a tyre): outer and inner radius.
    void Ring(const Vec3& center, float outer, float inner, float width, int segments,
              int submesh = 0);

    engine::MeshPtr Build(const char* name);
    bool empty() const { return mesh_.vertices.empty(); }

  private:
    void Vertex(const Vec3& p, const Vec3& n);
    engine::Mesh mesh_;
    float halfWidth_, yLow_, yHigh_;
};

// Shrinks a flat polygon toward its centre and pushes it out along `normal` (windows).
std::vector<Vec3> Inset(const std::vector<Vec3>& points, float keep, const Vec3& normal,
                        float lift);

}  // namespace scenes::cars
