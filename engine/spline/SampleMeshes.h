#pragma once
// The sample meshes the course pieces extrude along their splines, made in code. Samples are
// authored with x across, y up and z along, from z = 0 (the segment's start) to z = 1 (its
// end), in three rows (z = 0, 0.5, 1) so long segments still bend with the curve.
//
// Sizes: the asphalt pieces are authored for a road of half-width 1 and are scaled across by
// their channel (10 x the road's width factor); the others are in world units.
#include "engine/mesh/Mesh.h"

namespace engine::samples {

// The asphalt road's walls, 36 vertices. Every vertex is one of a pair: a top vertex and the
// bottom vertex straight under it, which the wall modifier drops to the course's base height.
// Six vertical faces, each with a pair at the front (z 0), middle (z 0.5) and back (z 1):
//
//   face                     x      top y   front    mid      back     (top/bottom)
//   right side of the slab   +1     0       34/35    18/21    19/20
//   left side of the slab    -1     0       17/16     3/0      2/1
//   right wall, outer face   +0.97  1.2      4/5      6/7      8/9
//   right wall, inner face   +0.92  1.2     10/11    12/13    14/15
//   left wall, outer face    -0.97  1.2     23/22    25/24    27/26
//   left wall, inner face    -0.92  1.2     29/28    31/30    33/32
//
// Slab bottoms are authored at y -1 and wall bottoms at road level (y 0), so the undropped
// sample is a slab with two walls. The wall tops are quads over the top vertices of each
// wall's two faces. The end caps close the slab: 34, 35, 16, 17 span the start and the last
// segment's 2, 1, 20, 19 the end, both seen from outside with u = 1 on the viewer's right.
MeshPtr AsphaltWall();
inline constexpr int kAsphaltWallVertexCount = 36;

// The asphalt surface, x in [-1, 1] at y 0; u across, v along.
MeshPtr AsphaltSurface();
// The sides and underside of a road slab 1.5 deep, x in [-1, 1].
MeshPtr RoadSides();
// A painted edge strip 0.4 wide, just above the surface.
MeshPtr EdgeStrip();
// A bevelled coping on top of both asphalt walls (their tops at y 1.2), authored across in
// half-widths like the walls: a flat top between two chamfers, with a little overhang.
MeshPtr WallCoping();
// A metal road deck 8 wide with raised rims and a 0.6 thick body.
MeshPtr MetalRoad();
// A bar 0.5 x 0.5 standing on y 0, for the sides of a dotted road.
MeshPtr Bar();
// A gutter: a flat floor 6 wide between sloped sides 1.5 high; u runs over the profile.
MeshPtr Gutter();
// A tube of `radius` around the line x 0, y radius (its floor at y 0); the inner surface
// faces inwards, the outer one outwards. u runs round, v along.
MeshPtr Tube(float radius, int sides, bool inner);
// A ring around such a tube: 0.1 of the segment long, in the middle of it.
MeshPtr Ring(float tubeRadius, int sides);

// Pieces placed as they are (not extruded).
// A metal platform 12 x 12, 1 thick, its top at y 0.
MeshPtr MetalPlatform();
// The target platform, radius 8, 1.5 thick, top at y 0, four sub-meshes: 0 and 1 the
// alternating rings of the top, 2 the upper and 3 the lower band of the side. The side's u
// goes once round, its v down from the top edge in the same units (a circumference each).
MeshPtr TargetPlatform();
// A flat arrow 4 long pointing along +z, 0.2 thick; uv is the footprint in units / 4.
MeshPtr Arrow();

}  // namespace engine::samples
