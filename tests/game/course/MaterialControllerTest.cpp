/*
 * Checks the components that push colours, textures and tilings into renderer property blocks and,
 * for spline roads, counts and scales into the mesh generators. Most tests build a road with
 * one-quad pieces, set the controller's public values, call OnValidate by hand as an edit would,
 * and read the block and mesh back. Since the sample has four vertices, a vertex count shows how
 * many copies were built. Controllers differ in when they rebuild and in what Clear removes, so
 * both are pinned down per type. The last tests cover a colour animation driven by a tween.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Texture.h"
#include "game/course/MPCAnimateColor.h"
#include "game/course/MPCArrow.h"
#include "game/course/MPCDotTrack.h"
#include "game/course/MPCGutterTrack.h"
#include "game/course/MPCMetalPlatform.h"
#include "game/course/MPCTargetPlatform.h"
#include "game/course/MPCTrackAsphaltSurface.h"
#include "game/course/MPCTrackAsphaltWall.h"
#include "game/course/MaterialColorControl.h"
#include "tests/game/course/CourseFixture.h"

namespace game {
namespace {

using namespace engine;
using namespace game::testing;

TEST(MPCTrackAsphaltWall, EditSetsWidthCountsTilingsAndRebuilds) {
    Harness h;
    GameObject* road = MakeSplineRoot("asphalt");
    SplineMesh* surf = AddPiece(*road, "surf", QuadSample(), 1);
    // The two edges are not assigned to the controller, which has to find them among the road's
    // children.
    SplineMesh* left = AddPiece(*road, "edge_left", QuadSample(), 1);
    SplineMesh* right = AddPiece(*road, "edge_right", QuadSample(), 1);
    SplineMesh* wall = AddPiece(*road, "wall", QuadSample(), 1);
    auto* c = road->AddComponent<MPCTrackAsphaltWall>();
    c->scale = 2;
    c->count = 7;
    c->surfTiling = 3;
    c->edgeTiling = 4;
    c->wallTiling = 5;
    c->wallRenderer = RendererOf(wall);
    c->surfaceRenderer = RendererOf(surf);
    c->OnValidate();

    // Scale 2 becomes a width factor of 20. Only x is stretched; height and length stay at 1.
    EXPECT_EQ(surf->GetChannel(0)->minScale(), Vec3(20, 1, 1));
    EXPECT_EQ(wall->GetChannel(0)->minScale(), Vec3(20, 1, 1));
    // The edges sit symmetrically, a little inside the surface's half width of 20.
    EXPECT_NEAR(left->offset().x, -18.98f, 1e-5);
    EXPECT_NEAR(right->offset().x, 18.98f, 1e-5);
    const std::pair<SplineMesh*, float> tilings[] = {{surf, 3}, {left, 4}, {right, 4}, {wall, 5}};
    for (auto [g, tiling] : tilings) {
        EXPECT_EQ(g->GetChannel(0)->count(), 7);
        EXPECT_FLOAT_EQ(g->GetChannel(0)->_bigUvScale.y, tiling);
        // Seven copies of the four-vertex sample.
        EXPECT_EQ(g->mesh()->vertexCount(), 28);  // rebuilt now, not at the end of the frame
    }
    // The sample reaches x = 1, so the factor of 20 puts the edge of the mesh at 20.
    EXPECT_NEAR(surf->mesh()->bounds.max().x, 20, 1e-3);

    MaterialPropertyBlock s = BlockOf(*RendererOf(surf));
    // The test sets no colours, so these are the controller's defaults.
    EXPECT_EQ(s.GetColor("_ColorA", Color::Clear()), Color(0.5098f, 0.5098f, 0.5098f, 1));
    EXPECT_EQ(s.GetColor("_ColorB", Color::Clear()), Color(0.60392f, 0.60392f, 0.60392f, 1));
    c->Clear();
    // Clear empties the wall's block but leaves the surface's overrides in place.
    EXPECT_TRUE(BlockOf(*RendererOf(wall)).empty());
    EXPECT_FALSE(BlockOf(*RendererOf(surf)).empty());
}

TEST(MPCTrackAsphaltSurface, EditSetsTheFourNumberedGenerators) {
    Harness h;
    GameObject* road = MakeSplineRoot("surface");
    SplineMesh* g[4];
    for (int i = 0; i < 4; ++i) g[i] = AddPiece(*road, "c" + std::to_string(i), QuadSample(), 1);
    auto* c = road->AddComponent<MPCTrackAsphaltSurface>();
    // Only two of the four pieces are assigned as renderers, yet all four generators must follow
    // the edit.
    c->surfRenderer = RendererOf(g[0]);
    c->sideRenderer = RendererOf(g[1]);
    c->count = 3;
    c->surfTiling = 2;
    c->edgeTiling = 5;
    c->edge2Tiling = 9;
    c->OnValidate();
    // The surface tiling goes to the first piece, the edge tiling to the next two and the second
    // edge tiling to the last.
    const float tiling[] = {2, 5, 5, 9};
    for (int i = 0; i < 4; ++i) {
        // Three copies of four vertices, already built without a frame in between.
        EXPECT_EQ(g[i]->mesh()->vertexCount(), 12) << i;
        EXPECT_FLOAT_EQ(g[i]->GetChannel(0)->_bigUvScale.y, tiling[i]) << i;
    }
    // In such a vector x and y hold the tiling and z and w the offset.
    EXPECT_EQ(BlockOf(*RendererOf(g[0])).GetVector("_MainTex_ST"), Vec4(3, 6, 0, 0));
    EXPECT_EQ(BlockOf(*RendererOf(g[1])).GetVector("_MainTex_ST"), Vec4(0.4f, 6, 0, 0));
    c->Clear();
    // As with the asphalt wall, Clear spares the main surface and empties the other renderer.
    EXPECT_TRUE(BlockOf(*RendererOf(g[1])).empty());
    EXPECT_FALSE(BlockOf(*RendererOf(g[0])).empty());
}

TEST(MPCDotTrack, ChangedCountRebuildsTheThreeGeneratorsAfterTheFrame) {
    Harness h;
    GameObject* road = MakeSplineRoot("dots");
    SplineMesh* surface = AddPiece(*road, "surface", QuadSample(), 1);
    SplineMesh* bar1 = AddPiece(*road, "bar1", QuadSample(), 1);
    SplineMesh* bar2 = AddPiece(*road, "bar2", QuadSample(), 1);
    auto* c = road->AddComponent<MPCDotTrack>();
    c->surfaceRenderer = RendererOf(surface);
    c->barRenderer1 = RendererOf(bar1);
    c->barRenderer2 = RendererOf(bar2);
    c->bumpTiling = Vec2(2, 3);
    c->count = 5;
    c->OnValidate();
    // The rebuild is deferred to the frame, so the meshes may only be checked after it. Five
    // copies give 20 vertices.
    h.Frame();
    for (SplineMesh* g : {surface, bar1, bar2}) EXPECT_EQ(g->mesh()->vertexCount(), 20);
    EXPECT_EQ(BlockOf(*RendererOf(surface)).GetVector("_BumpMap_ST"), Vec4(2, 3, 0, 0));
    // The bump tiling belongs to the surface alone; the bars must not receive it.
    EXPECT_FALSE(BlockOf(*RendererOf(bar1)).Has("_BumpMap_ST"));
    c->Clear();
    // Here Clear empties every block, unlike in the two asphalt controllers.
    for (SplineMesh* g : {surface, bar1, bar2}) EXPECT_TRUE(BlockOf(*RendererOf(g)).empty());
}

TEST(MPCGutterTrack, MaskDensityPairsWithTheBigTextureScale) {
    Harness h;
    GameObject* road = MakeSplineRoot("gutter");
    SplineMesh* surface = AddPiece(*road, "surface", QuadSample(), 2);
    auto* c = road->AddComponent<MPCGutterTrack>();
    c->surfaceRenderer = RendererOf(surface);
    c->bumpTiling = Vec2(2, 4);
    c->maskTiling = 8;
    c->OnValidate();
    MaterialPropertyBlock b = BlockOf(*RendererOf(surface));
    // The 2 across the road stays in the block, while the 4 along it goes into the generator's big
    // scale, so the block has 1 there.
    EXPECT_EQ(b.GetVector("_MainTex_ST"), Vec4(2, 1, 0, 0));
    // The mask wants 8 repeats along the road and the big scale already gives 4, so the block
    // holds 8 / 4 = 2.
    EXPECT_EQ(b.GetVector("_MaskTex_ST"), Vec4(1, 2, 0, 0));
    EXPECT_EQ(surface->GetChannel(0)->_bigUvScale, Vec2(1, 4));
    EXPECT_FALSE(surface->rebuildPending());  // written for the next rebuild, none forced
    // With the big scale on, the mesh's v grows by 4 over the road: the mask repeats 8 times.
    surface->GetChannel(0)->_applyUvBigScale = true;
    // Needs an explicit call, because the controller asked for no rebuild.
    surface->Rebuild();
    EXPECT_NEAR(surface->mesh()->uv[0].back().y, 4, 1e-5);
}

TEST(MPCMetalPlatform, UnsetTexturesKeepTheMaterialsButTilingsAreWritten) {
    Harness h;
    auto* r = GameObject::Create("platform")->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("Course");
    auto albedo = std::make_shared<Texture>(2, 2);
    material->SetTexture("_MainTex", albedo);
    r->SetSharedMaterial(material);
    auto* c = r->gameObject().AddComponent<MPCMetalPlatform>();
    c->renderer = r;
    // Only the mask is given; albedo and bump stay unset on purpose.
    c->maskTexture = std::make_shared<Texture>(2, 2);
    c->albedoTexTiling = Vec4(3, 3, 0.5f, 0);
    c->OnValidate();
    MaterialPropertyBlock b = BlockOf(*r);
    // An unset texture must leave no entry at all, since an entry in the block would hide the
    // material's own texture.
    EXPECT_FALSE(b.Has("_MainTex"));
    EXPECT_FALSE(b.Has("_BumpMap"));
    EXPECT_EQ(b.GetTexture("_MaskTex"), c->maskTexture);
    // The tiling is written even though its texture is not, and so applies to the material's
    // albedo.
    EXPECT_EQ(b.GetVector("_MainTex_ST"), Vec4(3, 3, 0.5f, 0));
    // With nothing in the block, the lookup falls through to the material.
    EXPECT_EQ(r->ResolvedProperties(0).GetTexture("_MainTex"), albedo);
    EXPECT_FLOAT_EQ(b.GetFloat("_NormalStrength", 0), 1);
    // Property names match exactly, so the strength must sit under the spelling above and nowhere
    // else.
    EXPECT_FALSE(b.Has("_NormalStrenth"));
}

TEST(MPCTargetPlatform, EachSlotStartsEmptyAndAlternatesTheColours) {
    Harness h;
    auto* r = GameObject::Create("target")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock stale;
    stale.SetFloat("_Stale", 1);
    // Every slot gets a leftover value first, to show that this controller replaces the block
    // instead of merging into it.
    for (int slot = 0; slot < 4; ++slot) r->SetPropertyBlock(stale, slot);
    auto* c = r->gameObject().AddComponent<MPCTargetPlatform>();
    c->renderer = r;
    c->colorA = Color::Red();
    c->colorB = Color::Blue();
    c->useTiling = true;
    c->tiling = 3;
    c->OnValidate();
    // Even slots take the first colour and odd slots the second. The property changes to `_ColorB`
    // from slot 2 on, and only those slots are tiled.
    struct Case {
        const char* property;
        Color color;
        bool tiled;
    } cases[] = {{"_Color", Color::Red(), false},
                 {"_Color", Color::Blue(), false},
                 {"_ColorB", Color::Red(), true},
                 {"_ColorB", Color::Blue(), true}};
    for (int slot = 0; slot < 4; ++slot) {
        MaterialPropertyBlock b = BlockOf(*r, slot);
        EXPECT_FALSE(b.Has("_Stale")) << slot;
        EXPECT_EQ(b.GetColor(cases[slot].property, Color::Clear()), cases[slot].color) << slot;
        EXPECT_EQ(b.Has("_MainTex_ST"), cases[slot].tiled) << slot;
    }
    // The single tiling number is used on both axes.
    EXPECT_EQ(BlockOf(*r, 2).GetVector("_MainTex_ST"), Vec4(3, 3, 0, 0));
}

// Every controller writes read-modify-write: an override someone else wrote survives.
TEST(CourseMaterialControllers, KeepOtherOverridesOfTheBlock) {
    Harness h;
    using Setup = std::function<void(GameObject&, MeshRenderer*)>;
    // Each entry assigns one renderer and leaves any others of that controller unset, so the
    // update must also cope with the gaps.
    const std::pair<const char*, Setup> controllers[] = {
        {"asphalt wall",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCTrackAsphaltWall>();
             c->wallRenderer = r;
             c->UpdateMaterialProperty();
         }},
        {"asphalt surface",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCTrackAsphaltSurface>();
             c->surfRenderer = r;
             c->UpdateMaterialProperty();
         }},
        {"dots",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCDotTrack>();
             c->barRenderer2 = r;
             c->UpdateMaterialProperty();
         }},
        {"gutter",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCGutterTrack>();
             c->surfaceRenderer = r;
             c->UpdateMaterialProperty();
         }},
        {"metal platform",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCMetalPlatform>();
             c->renderer = r;
             c->UpdateMaterialProperty();
         }},
        {"arrow",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MPCArrow>();
             c->renderer = r;
             c->UpdateMaterialProperty();
         }},
        {"colour control",
         [](GameObject& o, MeshRenderer* r) {
             auto* c = o.AddComponent<MaterialColorControl>();
             c->renderers = {r};
             // -1 addresses the block of the whole renderer, which is the one BlockOf reads by
             // default; a slot index would write elsewhere.
             c->materialIndex = -1;
             c->UpdateMaterialProperty();
         }},
    };
    for (auto& [name, setup] : controllers) {
        GameObject* o = GameObject::Create(name);
        auto* r = o->AddComponent<MeshRenderer>();
        MaterialPropertyBlock mine;
        mine.SetFloat("_Mine", 4);
        // Written before the controller runs, to stand for a value owned by other code.
        r->SetPropertyBlock(mine);
        setup(*o, r);
        MaterialPropertyBlock after = BlockOf(*r);
        EXPECT_FLOAT_EQ(after.GetFloat("_Mine", 0), 4) << name;
        // More than one value proves that the controller wrote something; otherwise the survival
        // of `_Mine` would mean nothing.
        EXPECT_GT(after.values().size(), 1u) << name;
    }
}

TEST(MaterialColorControl, SkipsMissingRenderersAndWritesTheSlot) {
    Harness h;
    auto* kept = GameObject::Create("kept")->AddComponent<MeshRenderer>();
    auto* gone = GameObject::Create("gone")->AddComponent<MeshRenderer>();
    auto* c = GameObject::Create("control")->AddComponent<MaterialColorControl>();
    // The usable renderer comes last, so the loop has to get past both the null and the destroyed
    // entry to reach it.
    c->renderers = {nullptr, gone, kept};
    c->materialIndex = 1;
    c->property = "_ColorA";
    c->color = Color::Green();
    // Destroyed only after it was listed, so the list holds a reference to an object that is gone.
    h.world().DestroyImmediate(&gone->gameObject());
    c->UpdateMaterialProperty();
    EXPECT_EQ(BlockOf(*kept, 1).GetColor("_ColorA", Color::Clear()), Color::Green());
    // Writing slot 1 must not create a block on slot 0.
    EXPECT_FALSE(kept->HasPropertyBlock(0));
    c->Clear();
    EXPECT_TRUE(BlockOf(*kept, 1).empty());
    c->renderers.clear();
    c->UpdateMaterialProperty();  // an empty list is fine
}

// The colour expected halfway between two palette entries.
Color Mix(Color a, Color b) {
    return Color::Lerp(a, b, 0.5f);
}

MPCAnimateColor* MakeAnimation(std::vector<Color> palette) {
    GameObject* o = GameObject::Create("animated");
    // Adding the component to an active object would start it with no palette or renderer;
    // activating last lets the enable step see them all.
    o->SetActive(false);  // values first, as the level builder does
    auto* r = o->AddComponent<MeshRenderer>();
    auto* a = o->AddComponent<MPCAnimateColor>();
    a->property = "_ColorA";
    a->meshRenderer = r;
    a->colors = std::move(palette);
    o->SetActive(true);
    return a;
}

TEST(MPCAnimateColor, BlendsEachEntryIntoTheNext) {
    Harness h;
    MPCAnimateColor* a = MakeAnimation({Color::Red(), Color::Green(), Color::Blue()});
    // The whole part of the time picks the entry and the fraction blends towards the next. 2.5
    // lies between the last colour and the first, and 3 is a full pass, so it is the first colour
    // again.
    const std::pair<float, Color> cases[] = {{0.5f, Mix(Color::Red(), Color::Green())},
                                             {2.5f, Mix(Color::Blue(), Color::Red())},
                                             {3, Color::Red()},
                                             {1, Color::Green()}};
    for (auto [time, expected] : cases) {
        // No frame runs inside the loop, so the running tween cannot overwrite the time set here.
        a->time = time;
        a->UpdateColor();
        EXPECT_EQ(BlockOf(*a->meshRenderer).GetColor("_ColorA", Color::Clear()), expected) << time;
    }
}

TEST(MPCAnimateColor, LoopsOverThePaletteAndStopsWhenDisabled) {
    Harness h;
    MPCAnimateColor* a = MakeAnimation({Color::Red(), Color::Green(), Color::Blue()});
    ASSERT_TRUE(a->tween.IsActive());
    h.Seconds(1.01);
    // Each step takes 1 s and eases out by 1 - (1 - t)^2: 0.01 s into the second step gives 1 +
    // 0.02.
    EXPECT_NEAR(a->time, 1.02f, 0.03f);
    // Round the palette (3 steps a pass) and half a step into the first again, eased out.
    h.Seconds(2.5);
    // 3.51 s in all, 0.51 s into the second pass: 1 - 0.49^2 is about 0.76.
    EXPECT_NEAR(a->time, 0.76f, 0.04f);
    a->gameObject().SetActive(false);
    // Deactivating ends the tween, so nothing advances the time while the object is off.
    EXPECT_FALSE(a->tween.IsActive());
    float paused = a->time;
    h.Seconds(1);
    EXPECT_EQ(a->time, paused);
    a->gameObject().SetActive(true);
    // Read before any frame has run, so the value can be compared exactly.
    EXPECT_EQ(a->time, paused);  // not reset on enabling again
}

TEST(MPCAnimateColor, EmptyPaletteCreatesNoAnimation) {
    Harness h;
    MPCAnimateColor* a = MakeAnimation({});
    // With no colours there is nothing to blend between, so no tween is started.
    EXPECT_FALSE(a->tween.IsActive());
    h.Seconds(1);
    // Even after a second the renderer has no block, so the material's own colour stays in effect.
    EXPECT_FALSE(a->meshRenderer->HasPropertyBlock());
}

}  // namespace
}  // namespace game
