#pragma once
// Low-poly wheel parts around the X axis (the axle), for the wheel catalogue's models.
#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"

namespace game::wheelmesh {

// Triangles are wound to face their intended normal, whatever the build order or mirroring.
struct Builder {
    engine::Mesh& m;
    float mirror = 1;  // -1 builds the left-hand copy (x flipped)
    std::vector<uint32_t> tris;

    uint32_t Vertex(engine::Vec3 p, engine::Vec3 n, engine::Vec2 uv);
    void Tri(uint32_t a, uint32_t b, uint32_t c, engine::Vec3 facing);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, engine::Vec3 facing);
    void Finish();
};

// A ring between radii rIn and rOut from x0 to x1 (a solid disc when rIn is 0).
void Tube(Builder& b, float rIn, float rOut, float x0, float x1, int segments);
// A box of half extents `half` at `center`, turned `degrees` about the axle.
void Box(Builder& b, engine::Vec3 center, engine::Vec3 half, float degrees);

}  // namespace game::wheelmesh
