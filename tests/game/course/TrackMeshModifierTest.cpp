/*
 * Builds small spline meshes, runs a track mesh modifier over them and compares vertices, UVs,
 * colours and material properties with worked-out values. The asphalt wall is checked against a
 * second wall built without the modifier; the metal rainbow and the tube rings are checked against
 * tables. A modifier takes part in Rebuild through the spline mesh's overriders list, so the
 * helpers fill that list and set the fields before rebuilding. The edit tests call OnValidate
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/spline/SampleMeshes.h"
#include "game/course/TrackAsphaltWallMeshModifier.h"
#include "game/course/TrackMetalRainbowMeshModifier.h"
#include "game/course/TrackTubeRingMeshModifier.h"
#include "tests/game/course/CourseFixture.h"

namespace game {
namespace {

using namespace engine;
using namespace game::testing;

// Both walls share root, sample and segment count, so vertex i of one corresponds to vertex i of
// the other. first and last receive the end caps.
struct AsphaltWall {
    SplineMesh* wall;
    SplineMesh* reference;  // the same wall without the modifier
    TrackAsphaltWallMeshModifier* modifier;
    MeshFilter* first;
    MeshFilter* last;
};

AsphaltWall MakeAsphaltWall(bool modifyVertices) {
    GameObject* root = MakeSplineRoot("asphalt", 20);
    AsphaltWall w;
    w.reference = AddPiece(*root, "reference", samples::AsphaltWall(), 2);
    w.wall = AddPiece(*root, "wall", samples::AsphaltWall(), 2);
    w.modifier = w.wall->gameObject().AddComponent<TrackAsphaltWallMeshModifier>();
    w.modifier->modifyWallMeshVertex = modifyVertices;
    w.first = GameObject::Create("fill_first", &root->transform())->AddComponent<MeshFilter>();
    w.last = GameObject::Create("fill_last", &root->transform())->AddComponent<MeshFilter>();
    w.modifier->fillFirstMeshFilter = w.first;
    w.modifier->fillLastMeshFilter = w.last;
    w.wall->overriders = {w.modifier};
    w.wall->Rebuild();
    return w;
}

TEST(TrackAsphaltWallMeshModifier, DropsWallVerticesUnderTheirNeighboursOverTwoSegments) {
    Harness h;
    AsphaltWall w = MakeAsphaltWall(true);
    const auto& out = w.wall->mesh()->vertices;
    const auto& ref = w.reference->mesh()->vertices;
    ASSERT_EQ(out.size(), 72u);
    // Pairs of {moved vertex, vertex it is placed under}, numbered within one 36-vertex segment.
    // The 18 pairs use each index from 0 to 35 exactly once, so no source is itself moved and the
    // order of the moves cannot change the result.
    const int moves[][2] = {{0, 3},   {1, 2},   {5, 4},   {7, 6},   {9, 8},   {11, 10},
                            {13, 12}, {15, 14}, {16, 17}, {20, 19}, {21, 18}, {22, 23},
                            {24, 25}, {26, 27}, {28, 29}, {30, 31}, {32, 33}, {35, 34}};
    std::vector<bool> moved(72, false);
    for (int seg = 0; seg < 2; ++seg)
        for (auto [m, from] : moves) {
            // In the second segment the pair {0, 3} means vertex 36 under vertex 39.
            int i = m + 36 * seg, n = from + 36 * seg;
            moved[i] = true;
            EXPECT_FLOAT_EQ(out[i].x, ref[n].x) << i;
            EXPECT_FLOAT_EQ(out[i].y, -160) << i;
            EXPECT_FLOAT_EQ(out[i].z, ref[n].z) << i;
        }
    for (int i = 0; i < 72; ++i) {
        if (!moved[i]) {
            EXPECT_EQ(out[i], ref[i]) << i;
        }
    }
    const auto& uv = w.wall->mesh()->uv[0];
    // u is a height ramp, 0 at y = -160 and 1 at y = -60. It follows the position after the move,
    // so a dropped vertex gets 0.
    for (int i = 0; i < 72; ++i) EXPECT_NEAR(uv[i].x, 0.01f * (out[i].y + 160), 1e-5) << i;
}

TEST(TrackAsphaltWallMeshModifier, CapsCloseBothEndsFacingOutwards) {
    Harness h;
    AsphaltWall w = MakeAsphaltWall(true);
    const auto& out = w.wall->mesh()->vertices;
    // corners are wall vertex indices; the last cap adds 36 to reach the second segment, so 38 is
    // vertex 2 there. In both lists the middle two corners are moved vertices at y = -160 and the
    // outer two are the ones they were placed under.
    struct Case {
        MeshPtr cap;
        MeshFilter* filter;
        int corners[4];
        float facing;  // z of the outward normal
    } cases[] = {{w.modifier->fillFirstMesh, w.first, {34, 35, 16, 17}, -1},
                 {w.modifier->fillLastMesh, w.last, {38, 37, 56, 55}, 1}};
    for (auto& c : cases) {
        ASSERT_NE(c.cap, nullptr);
        EXPECT_EQ(c.filter->mesh, c.cap);
        ASSERT_EQ(c.cap->vertexCount(), 4);
        EXPECT_EQ(c.cap->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
        const float u[] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.cap->vertices[k], out[c.corners[k]]);
            EXPECT_FLOAT_EQ(c.cap->uv[0][k].x, u[k]);
            // The cap's v is the plain height above -160, without the 0.01 factor of the wall's u.
            EXPECT_FLOAT_EQ(c.cap->uv[0][k].y, out[c.corners[k]].y + 160);
            EXPECT_NEAR(c.cap->normals[k].z, c.facing, 1e-4);
        }
        EXPECT_EQ(c.cap->tangents.size(), 4u);
    }
    // A rebuild refills the same cap meshes; each cap's collider carries its own cap.
    auto* firstCollider = w.first->gameObject().AddComponent<MeshCollider>();
    auto* lastCollider = w.last->gameObject().AddComponent<MeshCollider>();
    // The colliders were added after the first build, so this rebuild is what hands them their
    // meshes.
    w.wall->Rebuild();
    EXPECT_EQ(firstCollider->sharedMesh, w.modifier->fillFirstMesh);
    EXPECT_EQ(lastCollider->sharedMesh, w.modifier->fillLastMesh);
    // The same pointer after another rebuild shows that the mesh object is reused, and a count
    // still at 4 that it is refilled, not appended to.
    MeshPtr first = w.modifier->fillFirstMesh;
    w.wall->Rebuild();
    EXPECT_EQ(w.modifier->fillFirstMesh, first);
    EXPECT_EQ(first->vertexCount(), 4);
}

TEST(TrackAsphaltWallMeshModifier, WithoutMovingStillWritesTheHeightRamp) {
    Harness h;
    AsphaltWall w = MakeAsphaltWall(false);
    const auto& out = w.wall->mesh()->vertices;
    EXPECT_EQ(out, w.reference->mesh()->vertices);
    const auto& uv = w.wall->mesh()->uv[0];
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(uv[i].x, 0.01f * (out[i].y + 160), 1e-5);
}

// Quads have 4 vertices, so three segments give 12, fewer than one 36-vertex wall segment. No cap
// may be made then, because a corner index such as 35 would lie past the end.
TEST(TrackAsphaltWallMeshModifier, ShortOrRaggedMeshesAreLeftWithoutCaps) {
    Harness h;
    GameObject* root = MakeSplineRoot("short");
    SplineMesh* g = AddPiece(*root, "quads", QuadSample(), 3);  // 12 vertices
    auto* m = g->gameObject().AddComponent<TrackAsphaltWallMeshModifier>();
    g->overriders = {m};
    g->Rebuild();
    EXPECT_EQ(m->fillFirstMesh, nullptr);
    EXPECT_EQ(g->mesh()->vertexCount(), 12);
}

struct Rainbow {
    SplineMesh* road;
    TrackMetalRainbowMeshModifier* modifier;
};

// No Rebuild is called once the modifier is listed, so a test can still change settings first.
Rainbow MakeRainbow(int segments) {
    GameObject* root = MakeSplineRoot("metal");
    Rainbow r;
    r.road = AddPiece(*root, "surface", QuadSample(), segments);
    r.modifier = r.road->gameObject().AddComponent<TrackMetalRainbowMeshModifier>();
    r.modifier->colors = {Color::Red(), Color::Green(), Color::Blue()};
    // The palette is entered at its third colour and wraps: segment s takes colour (2 + s) % 3,
    // which gives blue, red, green, blue, red for five segments.
    r.modifier->startColorIndex = 2;
    r.modifier->surfaceRenderer = RendererOf(r.road);
    r.road->overriders = {r.modifier};
    return r;
}

TEST(TrackMetalRainbowMeshModifier, PaintsSegmentsThroughThePalette) {
    Harness h;
    Rainbow r = MakeRainbow(5);
    r.road->Rebuild();
    const auto& colors = r.road->mesh()->colors;
    ASSERT_EQ(colors.size(), 20u);
    const Color expected[] = {Color::Blue(), Color::Red(), Color::Green(), Color::Blue(),
                              Color::Red()};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(colors[i], expected[i / 4]) << i;
}

TEST(TrackMetalRainbowMeshModifier, ClearingRunsAfterTheModifiers) {
    Harness h;
    Rainbow r = MakeRainbow(5);
    // If clearing came first, the modifier would fill the colours again and 20 entries would
    // remain.
    r.road->clearColor = true;
    r.road->Rebuild();
    EXPECT_TRUE(r.road->mesh()->colors.empty());
}

TEST(TrackMetalRainbowMeshModifier, EditSetsResolutionFindsTheGeneratorAndWritesTheSurface) {
    Harness h;
    Rainbow r = MakeRainbow(5);
    r.modifier->resolution = 3;
    r.modifier->bumpTiling = Vec2(2, 5);
    // MakeRainbow leaves meshGenerator unset, so OnValidate has to find the spline mesh. The
    // channel's count changes at once, but the mesh follows on the next frame: 3 segments of 4
    // vertices give 12 colours.
    r.modifier->OnValidate();
    EXPECT_EQ(r.modifier->meshGenerator.Get(), r.road);
    EXPECT_EQ(r.road->GetChannel(0)->count(), 3);
    h.Frame();  // the changed count rebuilds, modifiers included
    EXPECT_EQ(r.road->mesh()->colors.size(), 12u);
    MaterialPropertyBlock b = BlockOf(*r.modifier->surfaceRenderer);
    EXPECT_EQ(b.GetVector("_MainTex_ST"), Vec4(2, 5, 0, 0));
    // The fallback 0 differs from the expected values, so a missing property fails the check.
    EXPECT_FLOAT_EQ(b.GetFloat("_NormalStrenth", 0), -1);
    EXPECT_FLOAT_EQ(b.GetFloat("_Shininess", 0), 0.12f);
    EXPECT_FLOAT_EQ(b.GetFloat("_AlbedoStrength", 0), 0.125f);
    EXPECT_TRUE(b.Has("_NormalMap"));
    r.modifier->Clear();
    EXPECT_TRUE(BlockOf(*r.modifier->surfaceRenderer).empty());
}

using UV = TrackTubeRingMeshModifier::UVDirection;

// Segments come in groups of pad. The first group is A throughout; later groups open with a turn,
// alternately AB and BA, and go on with the direction turned to. With pad 1 each later group is a
// lone turn, and in these rows the last segment then ends as plain B.
TEST(TrackTubeRingMeshModifier, DirectionsAlongTheTube) {
    struct Case {
        int pad, segments;
        std::vector<UV> expected;
    } cases[] = {
        {1, 1, {UV::A}},
        {1, 2, {UV::A, UV::B}},
        {1, 6, {UV::A, UV::AB, UV::BA, UV::AB, UV::BA, UV::B}},
        {2, 8, {UV::A, UV::A, UV::AB, UV::B, UV::BA, UV::A, UV::AB, UV::B}},
        {3, 5, {UV::A, UV::A, UV::A, UV::AB, UV::B}},
    };
    TrackTubeRingMeshModifier m;
    for (auto& c : cases) {
        m.pad = c.pad;
        EXPECT_EQ(m.Directions(c.segments), c.expected) << c.pad << "/" << c.segments;
    }
}

TEST(TrackTubeRingMeshModifier, RemapsEachSegmentsV) {
    Harness h;
    GameObject* root = MakeSplineRoot("tube");
    SplineMesh* g = AddPiece(*root, "surface", QuadSample(), 4);  // A, AB, BA, B
    auto* m = g->gameObject().AddComponent<TrackTubeRingMeshModifier>();
    g->overriders = {m};
    g->Rebuild();
    const auto& uv = g->mesh()->uv[0];
    // Near (v 0) and far (v 1) rows of each segment.
    const float expected[4][2] = {{0, 0.49f}, {0, 1}, {1, 0}, {0.5f, 0.99f}};
    // Vertices 0 and 2 of a quad stand for its near and far rows. A stays in the lower half of v
    // and B in the upper; AB runs through the full range and BA runs back.
    for (int seg = 0; seg < 4; ++seg) {
        EXPECT_NEAR(uv[seg * 4].y, expected[seg][0], 1e-5) << seg;
        EXPECT_NEAR(uv[seg * 4 + 2].y, expected[seg][1], 1e-5) << seg;
    }
}

TEST(TrackTubeRingMeshModifier, EditSetsUpTheThreeGeneratorsAndColours) {
    Harness h;
    GameObject* tube = MakeSplineRoot("tube");
    SplineMesh* inner = AddPiece(*tube, "inner", QuadSample(), 1);
    SplineMesh* rings = AddPiece(*tube, "rings", QuadSample(), 1);
    SplineMesh* outer = AddPiece(*tube, "outer", QuadSample(), 1);
    // The modifier sits on the tube's root and is not handed the three pieces, so OnValidate has
    // to reach them itself.
    auto* m = tube->AddComponent<TrackTubeRingMeshModifier>();
    m->count = 6;
    m->ringCount = 3;
    m->maskTiling = 7;
    m->colorA = Color::Red();
    m->colorB = Color::Blue();
    m->surfaceNormalTiling = Vec2(4, 2);
    m->OnValidate();
    for (SplineMesh* s : {inner, outer}) {
        EXPECT_EQ(s->GetChannel(0)->count(), 6);
        EXPECT_FLOAT_EQ(s->GetChannel(0)->_bigUvScale.y, 7);
        // Unlike the rainbow's edit, this one rebuilds within OnValidate: 6 * 4 = 24 vertices are
        // there without a frame being run.
        EXPECT_EQ(s->mesh()->vertexCount(), 24);
        EXPECT_FALSE(s->rebuildPending());
    }
    EXPECT_EQ(rings->GetChannel(0)->count(), 3);
    EXPECT_EQ(rings->mesh()->vertexCount(), 12);
    for (SplineMesh* s : {inner, rings, outer}) {
        MaterialPropertyBlock b = BlockOf(*RendererOf(s));
        EXPECT_EQ(b.GetColor("_ColorA", Color::Clear()), Color::Red());
        EXPECT_EQ(b.GetColor("_ColorB", Color::Clear()), Color::Blue());
        EXPECT_EQ(b.Has("_MainTex_ST"), s == inner);
    }
    EXPECT_EQ(BlockOf(*RendererOf(inner)).GetVector("_MainTex_ST"), Vec4(4, 2, 0, 0));
}

}  // namespace
}  // namespace game
