/*
 * Builds the Bullet shape for one collider and leaves it in its ColliderBinding. Build empties the
 * binding, picks a branch by the collider's concrete type and applies the binding's baked scale to
 * the dimensions, since the shapes themselves get no scaling. Capsules and meshes have helpers of
 * their own. A static, non-convex mesh becomes a triangle shape that reads vertices and indices
 * held in the binding, so those arrays must live as long as the shape. A mesh without usable data
 * leaves the shape null.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Height counts the round caps, while Bullet wants only the cylinder between them. Radius 0.5,
// height 2, direction 1 and scale (1, 3, 2) give r = 0.5 * 2 = 1 and a cylinder of 2 * 3 - 2 = 4.
std::unique_ptr<btCollisionShape> Capsule(const CapsuleCollider& c, const Vec3& s) {
    int axis = std::clamp(c.direction, 0, 2);
    float along = std::abs(s[axis]);
    float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = c.radius * across;
    // A capsule shorter than its own diameter ends up as a sphere instead of getting a negative
    // length.
    float cylinder = std::max(0.0f, c.height * along - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

void BuildMesh(MeshCollider& mc, ColliderBinding& b, const Vec3& s, bool isStatic) {
    const Mesh* mesh = mc.sharedMesh.get();
    if (!mesh || mesh->vertices.empty()) {
        Log::Warning("MeshCollider on " + mc.gameObject().name + " has no mesh");
        return;
    }
    // Recorded before the triangle check, so a mesh without triangles also counts as built at this
    // version.
    mc.builtVersion = mesh->version();
    bool hull = mc.convex || !isStatic;
    if (!mc.convex && !isStatic)
        Log::Warning("MeshCollider on " + mc.gameObject().name +
                     " moves with a body; using its convex hull");
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the last point.
        for (const Vec3& v : mesh->vertices) shape->addPoint(ToBt(v * s), false);
        shape->recalcLocalAabb();
        shape->setMargin(0.02f);
        b.shape = std::move(shape);
        return;
    }
    std::vector<uint32_t> tris = mesh->AllTriangles();
    if (tris.size() < 3) {
        Log::Warning("MeshCollider on " + mc.gameObject().name + " has no triangles");
        return;
    }
    b.meshVertices.clear();
    b.meshVertices.reserve(mesh->vertices.size() * 3);
    for (const Vec3& v : mesh->vertices) {
        Vec3 p = v * s;
        b.meshVertices.insert(b.meshVertices.end(), {p.x, p.y, p.z});
    }
    // Drops a trailing incomplete triangle: 8 indices keep 6.
    b.meshIndices.assign(tris.begin(), tris.end() - tris.size() % 3);
    btIndexedMesh part;
    part.m_numTriangles = int(b.meshIndices.size() / 3);
    // Bullet keeps these pointers and copies nothing, so neither vector may be resized while the
    // shape exists.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(b.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(b.meshVertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    b.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    b.meshArray->addIndexedMesh(part, PHY_INTEGER);
    b.shape = std::make_unique<btBvhTriangleMeshShape>(b.meshArray.get(), true, true);
}

}  // namespace

void ShapeBuilder::Build(Collider& col, ColliderBinding& b, bool isStatic) {
    // The shape goes first because it points at the mesh array, which in turn points at the two
    // vectors.
    b.shape.reset();
    b.meshArray.reset();
    b.meshVertices.clear();
    b.meshIndices.clear();
    Vec3 s = b.bakedScale;
    if (auto* box = dynamic_cast<BoxCollider*>(&col)) {
        Vec3 half = glm::abs(box->size * s) * 0.5f;
        // The floor keeps a flat box, such as one with size.y = 0, from having no thickness.
        b.shape = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-3f))));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&col)) {
        float k = std::max(MaxAbs(s.x, s.y), std::abs(s.z));
        b.shape = std::make_unique<btSphereShape>(std::max(1e-3f, sphere->radius * k));
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&col)) {
        b.shape = Capsule(*capsule, s);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&col)) {
        BuildMesh(*mesh, b, s, isStatic);
    }
    b.mesh = dynamic_cast<MeshCollider*>(&col);
    // Leads from a Bullet shape back to its binding, so the binding must stay at this address.
    if (b.shape) b.shape->setUserPointer(&b);
}

}  // namespace engine
