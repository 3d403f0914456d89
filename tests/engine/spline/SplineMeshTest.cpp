#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/MeshBuilder.h"
#include "engine/spline/SampleMeshes.h"
#include "engine/spline/SplineMesh.h"

namespace engine {
namespace {

// A 2 x 1 quad from z 0 to 1 with a vertex colour, uv and a second uv set.
MeshPtr QuadSample() {
    MeshBuilder b;
    ExtrudeProfile(b, {{{-1, 0}, {0, 1}, 0}, {{1, 0}, {0, 1}, 1}}, 0, 2);
    b.mesh().uv[1].assign(4, Vec2(7, 7));
    b.mesh().colors.assign(4, Color(1, 0.5f, 1, 1));
    return b.Finish("quad");
}

struct Road {
    Spline* spline;
    SplineMesh* generator;
    SplineMeshChannel* channel;
};

// A straight 40-unit spline along +Z with one generator on a child.
Road MakeRoad(int count, MeshPtr sample = QuadSample()) {
    GameObject* root = GameObject::Create("road");
    auto* spline = root->AddComponent<Spline>();
    spline->SetPoints({{Vec3(0)}, {Vec3(0, 0, 40)}});
    auto* g = GameObject::Create("surf", &root->transform())->AddComponent<SplineMesh>();
    SplineMeshChannel& ch = g->AddChannel("main");
    ch.AddMesh(std::move(sample));
    ch.SetCount(count);
    g->Rebuild();
    return {spline, g, &ch};
}

class CountingOverrider : public MeshGeneratorOverrider {
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void ModifyMesh(MeshGenerator& g) override {
        journal->push_back(label + ":" + std::to_string(g.mesh()->vertexCount()));
        g.mesh()->vertices.push_back(Vec3(0, 100, 0));  // shows the bounds are taken after
    }
};

TEST(SplineMesh, SegmentsStretchTheSampleAlongTheSpline) {
    Harness h;
    Road r = MakeRoad(4);
    r.channel->SetMinScale(Vec3(3, 2, 1));
    r.generator->SetOffset(Vec3(1, 0.5f, 0));
    r.generator->Rebuild();
    const Mesh& m = *r.generator->mesh();
    ASSERT_EQ(m.vertexCount(), 16);
    EXPECT_EQ(m.TriangleCount(), 8);
    for (int seg = 0; seg < 4; ++seg)
        for (int k = 0; k < 4; ++k) {
            const Vec3& p = m.vertices[seg * 4 + k];
            EXPECT_NEAR(std::abs(p.x - 1), 3, 1e-3);  // half-width 1 scaled by 3, shifted by 1
            EXPECT_NEAR(p.y, 0.5f, 1e-3);
            EXPECT_NEAR(p.z, 10 * seg + (k >= 2 ? 10 : 0), 1e-3);
        }
    EXPECT_EQ(m.colors.size(), 16u);
    EXPECT_EQ(m.uv[1].size(), 16u);
    EXPECT_TRUE(m.uv[2].empty());
}

TEST(SplineMesh, TextureScalesAndTheBigScale) {
    Harness h;
    Road r = MakeRoad(4);
    r.channel->uvScale = Vec2(2, 3);
    r.channel->uvOffset = Vec2(0.5f, 0);
    r.generator->uvScale = Vec2(1, 10);
    r.generator->Rebuild();
    // Per segment v runs 0..1, then the channel's and the generator's scale apply.
    EXPECT_NEAR(r.generator->mesh()->uv[0][6].y, 30, 1e-4);  // segment 1, far row
    EXPECT_NEAR(r.generator->mesh()->uv[0][5].x, 2.5f, 1e-4);

    r.channel->_applyUvBigScale = true;
    r.channel->SetBigUvScaleY(8);
    r.generator->uvScale = Vec2(1, 1);
    r.generator->Rebuild();
    // v is the fraction along the whole spline times 8, before the channel's scale of 3.
    const auto& uv = r.generator->mesh()->uv[0];
    for (int seg = 0; seg < 4; ++seg) {
        EXPECT_NEAR(uv[seg * 4].y, 3 * 8 * 0.25f * seg, 1e-4);
        EXPECT_NEAR(uv[seg * 4 + 2].y, 3 * 8 * 0.25f * (seg + 1), 1e-4);
    }
    EXPECT_NEAR(uv[1].x, 2.5f, 1e-4);  // u untouched by the big scale
}

TEST(SplineMesh, PostProcessingRunsOverridersInOrderThenClearsThenBounds) {
    Harness h;
    std::vector<std::string> journal;
    Road r = MakeRoad(2);
    auto* first = r.generator->gameObject().AddComponent<CountingOverrider>();
    auto* second = r.generator->gameObject().AddComponent<CountingOverrider>();
    first->journal = second->journal = &journal;
    first->label = "first";
    second->label = "second";
    r.generator->overriders = {second, first};
    r.generator->clearUv2 = true;
    r.generator->clearColor = true;
    r.generator->Rebuild();
    EXPECT_EQ(journal, (std::vector<std::string>{"second:8", "first:9"}));
    const Mesh& m = *r.generator->mesh();
    EXPECT_TRUE(m.uv[1].empty());
    EXPECT_TRUE(m.colors.empty());
    EXPECT_FALSE(m.uv[0].empty());
    EXPECT_NEAR(m.bounds.max().y, 100, 1e-4);
}

TEST(SplineMesh, MeshIsPublishedAndKeptAcrossRebuilds) {
    Harness h;
    Road r = MakeRoad(2);
    auto* filter = r.generator->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    MeshPtr mesh = r.generator->mesh();
    EXPECT_EQ(filter->mesh, mesh);
    uint64_t version = mesh->version();

    // A changed count or a moved spline point rebuild after the frame's updates.
    r.channel->SetCount(5);
    EXPECT_TRUE(r.generator->rebuildPending());
    h.Frame();
    EXPECT_EQ(r.generator->mesh(), mesh);
    EXPECT_EQ(mesh->vertexCount(), 20);
    EXPECT_GT(mesh->version(), version);

    r.spline->SetPoint(1, {Vec3(0, 0, 80)});
    h.Frame();
    EXPECT_NEAR(mesh->bounds.max().z, 80, 1e-3);
    // Nothing changed: no rebuild.
    version = mesh->version();
    h.Frame();
    EXPECT_EQ(mesh->version(), version);
}

TEST(SplineMesh, StaticColliderFollowsTheRebuiltMesh) {
    Harness h;
    Road r = MakeRoad(2);
    auto* collider = r.generator->gameObject().AddComponent<MeshCollider>();
    r.generator->Rebuild();
    EXPECT_EQ(collider->sharedMesh, r.generator->mesh());
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 10, 30), Vec3(0, -1, 0), hit, 20));
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    // Raise the road: the next query meets it at its new height.
    r.spline->SetPoints({{Vec3(0, 4, 0)}, {Vec3(0, 4, 40)}});
    h.Frame();
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 30), Vec3(0, -1, 0), hit, 20));
    EXPECT_NEAR(hit.point.y, 4, 1e-3);
}

TEST(SplineMesh, FollowsTheCurveInTheGeneratorsSpace) {
    Harness h;
    Road r = MakeRoad(1);
    // The generator's object sits 5 up; the spline bends to +X.
    r.generator->transform().SetLocalPosition(Vec3(0, 5, 0));
    r.spline->SetPoints({{Vec3(0)}, {Vec3(20, 0, 20)}});
    r.generator->Rebuild();
    const Mesh& m = *r.generator->mesh();
    EXPECT_NEAR(m.vertices[0].y, -5, 1e-3);
    // The far end's cross-section is perpendicular to the curve and centred on its end.
    Vec3 farMid = (m.vertices[2] + m.vertices[3]) * 0.5f;
    EXPECT_NEAR(farMid.x, 20, 1e-3);
    EXPECT_NEAR(farMid.z, 20, 1e-3);
    Vec3 across = m.vertices[3] - m.vertices[2];
    Vec3 along = r.spline->Evaluate(1).forward;
    EXPECT_NEAR(glm::dot(across, along), 0, 1e-3);
    EXPECT_NEAR(glm::length(across), 2, 1e-3);
}

TEST(SplineMesh, EmptyChannelsAndMissingSplineBuildAnEmptyMesh) {
    Harness h;
    auto* g = GameObject::Create("lonely")->AddComponent<SplineMesh>();
    g->AddChannel();
    g->Rebuild();
    ASSERT_NE(g->mesh(), nullptr);
    EXPECT_EQ(g->mesh()->vertexCount(), 0);
    Road r = MakeRoad(0);
    EXPECT_EQ(r.generator->mesh()->vertexCount(), 0);
}

// The wall modifier assumes this layout: each listed vertex sits straight above (top) or
// below (bottom) its partner, and the cap corners span the segment's two ends.
TEST(SampleMeshes, AsphaltWallPairsAndCapCorners) {
    MeshPtr wall = samples::AsphaltWall();
    ASSERT_EQ(wall->vertexCount(), samples::kAsphaltWallVertexCount);
    const int pairs[][2] = {{3, 0},   {2, 1},   {4, 5},   {6, 7},   {8, 9},   {10, 11},
                            {12, 13}, {14, 15}, {17, 16}, {19, 20}, {18, 21}, {23, 22},
                            {25, 24}, {27, 26}, {29, 28}, {31, 30}, {33, 32}, {34, 35}};
    std::vector<int> seen(36, 0);
    for (auto [top, bottom] : pairs) {
        const Vec3 &t = wall->vertices[top], &b = wall->vertices[bottom];
        EXPECT_FLOAT_EQ(t.x, b.x) << top;
        EXPECT_FLOAT_EQ(t.z, b.z) << top;
        EXPECT_GT(t.y, b.y) << top;
        ++seen[top];
        ++seen[bottom];
    }
    EXPECT_EQ(seen, std::vector<int>(36, 1));
    for (int i : {34, 35, 16, 17}) EXPECT_FLOAT_EQ(wall->vertices[i].z, 0) << i;
    for (int i : {2, 1, 20, 19}) EXPECT_FLOAT_EQ(wall->vertices[i].z, 1) << i;
    EXPECT_FLOAT_EQ(wall->vertices[34].x, 1);
    EXPECT_FLOAT_EQ(wall->vertices[17].x, -1);
    EXPECT_FLOAT_EQ(wall->vertices[2].x, -1);
    EXPECT_FLOAT_EQ(wall->vertices[19].x, 1);
}

// The target's side is tiled with a pattern: its uv must not stretch the pattern more down the
// side than round it, or the tiles turn into stripes far finer than a pixel and shimmer.
TEST(SampleMeshes, TargetSideKeepsThePatternsProportions) {
    MeshPtr target = samples::TargetPlatform();
    ASSERT_EQ(target->subMeshCount(), 4);
    float lo = 1e9f, hi = 0;
    for (int band : {2, 3}) {
        const std::vector<uint32_t>& tris = target->GetTriangles(band);
        ASSERT_FALSE(tris.empty()) << band;
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                uint32_t a = tris[t + e], b = tris[t + (e + 1) % 3];
                float metres = glm::length(target->vertices[a] - target->vertices[b]);
                float across = glm::length(target->uv[0][a] - target->uv[0][b]);
                lo = std::min(lo, across / metres);
                hi = std::max(hi, across / metres);
            }
    }
    EXPECT_GT(lo, 0);
    EXPECT_LT(hi / lo, 1.05f) << "uv per metre from " << lo << " to " << hi;
}

}  // namespace
}  // namespace engine
