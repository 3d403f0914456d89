#pragma once
// Built-in meshes, sized like the usual primitives: a unit cube, a sphere of diameter 1, a
// cylinder and capsule of radius 0.5 and height 2 along Y, a 10 x 10 plane on XZ facing +Y and
// a unit quad on XY facing -Z (towards a camera that looks along +Z).
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;
class Transform;

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

// A fresh mesh with normals, tangents, uv and bounds; the caller may edit it.
MeshPtr CreatePrimitiveMesh(PrimitiveType type);
// One shared, read-only mesh per type (do not edit it).
const MeshPtr& PrimitiveMesh(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);

// An object with a MeshFilter showing the shared mesh and a MeshRenderer with `material`
// (the default lit material when null). Colliders are the physics' business.
GameObject* CreatePrimitive(PrimitiveType type, Transform* parent = nullptr,
                            MaterialPtr material = nullptr);

// The lit standard material every primitive gets by default (white).
MaterialPtr DefaultMaterial();

}  // namespace engine
