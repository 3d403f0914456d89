#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Every triangle faces the way its vertex normals point (clockwise seen from the front, as the
// renderer culls), and each primitive has the documented size.
TEST(PrimitivesTest, TrianglesFaceOutwardAndSizesMatch) {
    const std::pair<PrimitiveType, Vec3> cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (auto [type, size] : cases) {
        MeshPtr m = CreatePrimitiveMesh(type);
        SCOPED_TRACE(PrimitiveName(type));
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        ASSERT_EQ(m->uv[0].size(), m->vertices.size());
        EXPECT_NEAR(glm::distance(m->bounds.size(), size), 0, 1e-3);
        const auto& t = m->GetTriangles();
        int wrong = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vec3 a = m->vertices[t[i]], b = m->vertices[t[i + 1]], c = m->vertices[t[i + 2]];
            Vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-9f) continue;  // pole slivers
            Vec3 n = m->normals[t[i]] + m->normals[t[i + 1]] + m->normals[t[i + 2]];
            wrong += glm::dot(face, n) <= 0;
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube), PrimitiveMesh(PrimitiveType::Cube));  // shared
}

}  // namespace
