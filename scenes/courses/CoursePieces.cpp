/*
 * Builds the road strips, platforms and arrows of a course as object trees for a scene to use.
 * Each road function hangs a root under the spline's object and adds a child for each extruded
 * strip. It then puts a component on the root or on a strip, fills in its fields and calls
 * OnValidate once they are set. Materials and textures come from Look() and are shared between
 * pieces, so whatever differs from piece to piece, such as colours and tilings, goes through those
 * components or a renderer's property block.
 */
#include "scenes/courses/CoursePieces.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SampleMeshes.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/course/MPCAnimateColor.h"
#include "game/course/MPCArrow.h"
#include "game/course/MPCDotTrack.h"
#include "game/course/MPCGutterTrack.h"
#include "game/course/MPCMetalPlatform.h"
#include "game/course/MPCTargetPlatform.h"
#include "game/course/MPCTrackAsphaltSurface.h"
#include "game/course/MPCTrackAsphaltWall.h"
#include "game/course/PropertyBlockEdit.h"
#include "game/course/TrackAsphaltWallMeshModifier.h"
#include "game/course/TrackMetalRainbowMeshModifier.h"
#include "game/course/TrackTubeRingMeshModifier.h"
#include "scenes/courses/CourseLook.h"

namespace scenes::courses {
namespace {

using namespace engine;

// `sample` extruded along the stretch in `count` segments, on `o`.
SplineMeshChannel& Along(GameObject& o, const char* name, MeshPtr sample, Stretch s, int count) {
    // The generator receives the stretch but no curve: the only tie to the spline made here is
    // that its object sits below the spline's. Each object gets a single channel, which is why the
    // road functions can later reach it as GetChannel(0).
    auto* g = o.AddComponent<SplineMesh>();
    g->clipFrom = s.from;
    g->clipTo = s.to;
    SplineMeshChannel& ch = g->AddChannel(name);
    ch.AddMesh(std::move(sample));
    ch.SetCount(count);
    return ch;
}

// A child that extrudes `sample` along the stretch, drawn with `material`; it collides as
// static scenery with the mesh it builds.
SplineMesh* Extruded(GameObject& parent, const char* name, MeshPtr sample, MaterialPtr material,
                     Stretch s, int count) {
    // The generator is returned rather than the object, because callers go on to set its offset,
    // its channel's scale or its overriders. They reach the renderer again through RendererOf.
    GameObject* o = GameObject::Create(name, &parent.transform());
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    o->AddComponent<MeshCollider>();
    Along(*o, name, std::move(sample), s, count);
    return o->GetComponent<SplineMesh>();
}

// Trim the car never touches: drawn along the stretch in `count` segments, the
// same as the road's so their rows sit on the road's own, with no collider of their own.
SplineMesh* Trim(GameObject& parent, const char* name, MeshPtr sample, MaterialPtr material,
                 Stretch s, int count, float halfWidth) {
    GameObject* o = GameObject::Create(name, &parent.transform());
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->castShadows = false;
    // halfWidth stretches x alone, so it has to match the half width of the road the trim belongs
    // to. Height and length keep a scale of 1.
    Along(*o, name, std::move(sample), s, count).SetMinScale(Vec3(halfWidth, 1, 1));
    return o->GetComponent<SplineMesh>();
}

// Asphalt with its painted lines: as many repeats of the centre dash along each segment as
// its length holds at 12 m a repeat, so the dashes run on unbroken over the joins.
void PaintLines(SplineMesh& surface, Transform& spline, Stretch s, int count) {
    auto* curve = spline.gameObject().GetComponent<Spline>();
    // Without a curve there is no length to measure, and a count of zero would divide by zero
    // below. The tiling is then left as it was.
    if (!curve || count <= 0) return;
    // For example, a 1000 m curve with the stretch 0 to 0.5 in 14 segments gives 35.7 m a segment,
    // or 2.98 repeats, rounded to 3 of about 11.9 m each. Only a whole number lets the pattern end
    // where the next segment starts it again. A 5 m segment gives 0.42, which rounds to 0 and is
    // raised to 1.
    float segment = curve->length() * float(s.to - s.from) / float(count);
    float repeats = std::max(1.0f, std::round(segment / 12));
    // Both kinds of asphalt road use the same material, so the tiling goes into this renderer's
    // block. Its x stays 1 because the texture already holds the full width of the road once.
    game::EditPropertyBlock(*surface.GetComponent<MeshRenderer>(), [&](MaterialPropertyBlock& b) {
        b.SetVector("_MaskTex_ST", Vec4(1, repeats, 0, 0));
    });
}

// Walls and bars slide: a car that glances off one keeps its speed along it.
SplineMesh* AsWall(SplineMesh* piece) {
    // One instance, made on first use, serves all the pieces passed in. Minimum takes the lower
    // friction of two touching surfaces, so the zero here wins over whatever the car brings. The
    // piece is handed back so that the call can wrap Extruded.
    static PhysicsMaterialPtr wall = MakePhysicsMaterial(0, 0, "Wall", FrictionCombine::Minimum);
    if (auto* c = piece->GetComponent<MeshCollider>()) c->SetSharedMaterial(wall);
    return piece;
}

// Accepts any component and looks beside it on the same object, so it serves generators and mesh
// filters alike.
MeshRenderer* RendererOf(Component* c) {
    return c->GetComponent<MeshRenderer>();
}

GameObject* Placed(Transform* parent, const char* name, MeshPtr mesh,
                   std::vector<MaterialPtr> materials) {
    // The mesh may be null: the wall road's end caps start out empty. Materials are listed by
    // slot, so their order matters.
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<MeshRenderer>()->materials = std::move(materials);
    return o;
}

}  // namespace

GameObject* AsphaltWallRoad(Transform& spline, Stretch s, int count, float baseHeight) {
    const CourseLook& look = Look();
    GameObject* root = GameObject::Create("AsphaltWallRoad", &spline);
    // The four strips are extruded as one segment each. The requested count goes to the component
    // on the root instead, and only PaintLines and the coping use it directly.
    SplineMesh* surf = Extruded(*root, "surf", samples::AsphaltSurface(), look.asphalt, s, 1);
    SplineMesh* left = Extruded(*root, "edge_left", samples::EdgeStrip(), look.edge, s, 1);
    SplineMesh* right = Extruded(*root, "edge_right", samples::EdgeStrip(), look.edge, s, 1);
    SplineMesh* wall = AsWall(Extruded(*root, "wall", samples::AsphaltWall(), look.wall, s, 1));
    for (SplineMesh* g : {surf, left, right, wall}) g->GetChannel(0)->_applyUvBigScale = true;

    // The shaper sits on the wall's own object and is listed as its overrider. It also holds the
    // mesh filters of the two end caps, which have no mesh when their colliders are added.
    auto* shaper = wall->gameObject().AddComponent<game::TrackAsphaltWallMeshModifier>();
    GameObject* first = Placed(&root->transform(), "fill_first", nullptr, {look.cap});
    GameObject* last = Placed(&root->transform(), "fill_last", nullptr, {look.cap});
    first->AddComponent<MeshCollider>();
    last->AddComponent<MeshCollider>();
    shaper->fillFirstMeshFilter = first->GetComponent<MeshFilter>();
    shaper->fillLastMeshFilter = last->GetComponent<MeshFilter>();
    wall->overriders = {shaper};
    shaper->height = baseHeight;
    // This close to the ground the height ramp spans the few units up to the road.
    shaper->normalHeightMapScale = 0.07f;

    auto* c = root->AddComponent<game::MPCTrackAsphaltWall>();
    c->surfaceRenderer = RendererOf(surf);
    c->wallRenderer = RendererOf(wall);
    c->fillFirstRenderer = first->GetComponent<MeshRenderer>();
    c->fillLastRenderer = last->GetComponent<MeshRenderer>();
    c->wallColorA = Color(0.95f, 0.55f, 0.15f);
    c->wallColorB = Color(1, 0.8f, 0.35f);
    c->fillFirstColor = Color(0.75f, 0.45f, 0.2f);
    c->fillLastColor = Color(0.75f, 0.45f, 0.2f);
    c->count = count;
    // The coping reads this too: its half width is 10 * scale, here 8 m, so a new scale carries
    // over to it.
    c->scale = 0.8f;
    c->surfTiling = 12;
    c->edgeTiling = 30;
    c->wallTiling = 12;
    c->surfaceColorB = look.paint;
    c->OnValidate();
    // Follows OnValidate so that the dash tiling worked out from the curve's length is the last
    // one written to the surface's block.
    PaintLines(*surf, spline, s, count);
    Trim(*root, "coping", samples::WallCoping(), look.coping, s, count, 10 * c->scale);
    return root;
}

GameObject* AsphaltSurfaceRoad(Transform& spline, Stretch s, int count) {
    const CourseLook& look = Look();
    GameObject* root = GameObject::Create("AsphaltSurfaceRoad", &spline);
    SplineMesh* surf = Extruded(*root, "surf", samples::AsphaltSurface(), look.asphalt, s, 1);
    SplineMesh* left = Extruded(*root, "edge_left", samples::EdgeStrip(), look.edge, s, 1);
    SplineMesh* right = Extruded(*root, "edge_right", samples::EdgeStrip(), look.edge, s, 1);
    SplineMesh* sides = AsWall(Extruded(*root, "sides", samples::RoadSides(), look.wall, s, 1));
    // A half width of 8 makes the road 16 m across, the width the asphalt texture is painted for.
    // The sides take the same value to fit it, and the edge strips, moved 7 m off the centre, stay
    // within it.
    surf->GetChannel(0)->SetMinScale(Vec3(8, 1, 1));
    sides->GetChannel(0)->SetMinScale(Vec3(8, 1, 1));
    left->SetOffset(Vec3(-7, 0, 0));
    right->SetOffset(Vec3(7, 0, 0));

    auto* c = root->AddComponent<game::MPCTrackAsphaltSurface>();
    c->surfRenderer = RendererOf(surf);
    c->sideRenderer = RendererOf(sides);
    c->sideColorA = Color(0.3f, 0.55f, 0.85f);
    c->sideColorB = Color(0.55f, 0.75f, 1);
    c->count = count;
    c->OnValidate();
    PaintLines(*surf, spline, s, count);
    return root;
}

GameObject* DotRoad(Transform& spline, Stretch s, int count) {
    const CourseLook& look = Look();
    GameObject* root = GameObject::Create("DotRoad", &spline);
    SplineMesh* surface = Extruded(*root, "surface", samples::AsphaltSurface(), look.dots, s, 1);
    SplineMesh* bar1 = AsWall(Extruded(*root, "bar1", samples::Bar(), look.bar, s, 1));
    SplineMesh* bar2 = AsWall(Extruded(*root, "bar2", samples::Bar(), look.bar, s, 1));
    // A half width of 6 gives the 12 m repeated as kWidth below, and the bars are centred 0.25 m
    // outside it. The three values have to change together.
    surface->GetChannel(0)->SetMinScale(Vec3(6, 1, 1));
    bar1->SetOffset(Vec3(-6.25f, 0, 0));
    bar2->SetOffset(Vec3(6.25f, 0, 0));

    auto* c = root->AddComponent<game::MPCDotTrack>();
    c->surfaceRenderer = RendererOf(surface);
    c->barRenderer1 = RendererOf(bar1);
    c->barRenderer2 = RendererOf(bar2);
    c->wallColorA = Color(0.1f, 0.1f, 0.12f);
    c->wallColorB = Color(1, 0.9f, 0.1f);
    c->surfaceMaskTiling = Vec2(2, 2);
    c->count = count;
    c->OnValidate();
    // Round dots: as many rows along each segment as its length holds at the spacing across.
    if (auto* curve = spline.gameObject().GetComponent<Spline>(); curve && count > 0) {
        // Five dots over 12 m stand 2.4 m apart. A 10 m segment then holds 10 / 2.4 = 4.17 rows,
        // rounded to 4 at 2.5 m each, so the dots stay close to round and a segment ends on a
        // whole row. Below 1.2 m the result would round to 0, so it is held at 1.
        constexpr float kAcross = 5, kWidth = 12;
        float segment = curve->length() * float(s.to - s.from) / float(count);
        float rows = std::max(1.0f, std::round(segment / (kWidth / kAcross)));
        game::EditPropertyBlock(*RendererOf(surface), [&](MaterialPropertyBlock& b) {
            b.SetVector("_MaskTex_ST", Vec4(kAcross, rows, 0, 0));
        });
    }
    return root;
}

GameObject* GutterRoad(Transform& spline, Stretch s, int count) {
    const CourseLook& look = Look();
    GameObject* root = GameObject::Create("GutterRoad", &spline);
    // Here the count goes straight into the extrusion, because the gutter's component is given
    // none.
    SplineMesh* surface = Extruded(*root, "surface", samples::Gutter(), look.gutter, s, count);
    surface->GetChannel(0)->_applyUvBigScale = true;

    auto* c = root->AddComponent<game::MPCGutterTrack>();
    c->surfaceRenderer = RendererOf(surface);
    c->maskTexture = look.gutterMask;
    c->colorA = Color(0.15f, 0.6f, 0.3f);
    c->colorB = Color(0.85f, 1, 0.85f);
    c->bumpTiling = Vec2(2, 12);
    c->maskTiling = 2;
    c->OnValidate();
    return root;
}

GameObject* MetalRainbowRoad(Transform& spline, Stretch s, int count) {
    const CourseLook& look = Look();
    GameObject* root = GameObject::Create("MetalRainbowRoad", &spline);
    SplineMesh* road = Extruded(*root, "surface", samples::MetalRoad(), look.metal, s, 1);
    // This component sits on the strip itself and is also its overrider. The count reaches it as
    // resolution, while the strip is extruded as a single segment.
    auto* c = road->gameObject().AddComponent<game::TrackMetalRainbowMeshModifier>();
    c->surfaceRenderer = RendererOf(road);
    c->colors = {Color(1, 0.25f, 0.25f),  Color(1, 0.6f, 0.1f),   Color(1, 0.95f, 0.2f),
                 Color(0.3f, 0.9f, 0.3f), Color(0.25f, 0.55f, 1), Color(0.65f, 0.35f, 1)};
    c->normalMap = look.metalNormal;
    c->normalStrength = 0.6f;
    c->shininess = 0.5f;
    c->bumpTiling = Vec2(2, 4);
    c->resolution = count;
    road->overriders = {c};
    c->OnValidate();
    return root;
}

GameObject* TubeWithRings(Transform& spline, Stretch s, int count, int rings) {
    const CourseLook& look = Look();
    const float radius = 5;
    GameObject* root = GameObject::Create("TubeWithRings", &spline);
    // The two shells and the rings are built from one radius so that they fit each other. The
    // inner shell's material differs from the outer one's in having _Enclosed set.
    SplineMesh* inner =
        Extruded(*root, "inner", samples::Tube(radius, 28, true), look.tubeInner, s, 1);
    Extruded(*root, "rings", samples::Ring(radius, 28), look.ring, s, 1);
    SplineMesh* outer = Extruded(*root, "outer", samples::Tube(radius, 28, false), look.tube, s, 1);
    // A single component on the root overrides both shells, so the same count and colours govern
    // the two. The ring strip is not given an overrider.
    auto* c = root->AddComponent<game::TrackTubeRingMeshModifier>();
    inner->overriders = {c};
    outer->overriders = {c};
    c->colorA = Color(0.2f, 0.8f, 0.9f);
    c->colorB = Color(0.6f, 0.95f, 1);
    c->count = count;
    c->ringCount = rings;
    c->pad = 2;
    c->OnValidate();
    return root;
}

GameObject* MetalPlatform(Transform* parent) {
    const CourseLook& look = Look();
    GameObject* o = Placed(parent, "MetalPlatform", samples::MetalPlatform(), {look.platform});
    auto* c = o->AddComponent<game::MPCMetalPlatform>();
    c->renderer = RendererOf(o->GetComponent<MeshFilter>());
    c->colorA = Color(0.55f, 0.58f, 0.62f);
    c->colorB = Color(0.75f, 0.78f, 0.82f);
    c->normalMap = look.metalNormal;
    // The same tiling as the shared platform material carries in CourseLook, so change both
    // together.
    c->maskTexTiling = Vec4(6, 6, 0, 0);
    c->normalStrength = 0.4f;
    c->shininess = 0.6f;
    c->OnValidate();
    return o;
}

GameObject* TargetPlatform(Transform* parent) {
    const CourseLook& look = Look();
    GameObject* o = Placed(parent, "TargetPlatform", samples::TargetPlatform(),
                           {look.targetTop, look.targetTop, look.targetSide, look.targetSide});
    // The four materials above are matched by position: the top's look fills the first two slots
    // and the side's look the last two.
    auto* c = o->AddComponent<game::MPCTargetPlatform>();
    c->renderer = RendererOf(o->GetComponent<MeshFilter>());
    c->colorA = Color(1, 0.85f, 0.1f);
    c->colorB = Color(0.9f, 0.15f, 0.15f);
    c->useTiling = true;
    c->tiling = 12;
    c->OnValidate();
    return o;
}

GameObject* Arrow(Transform* parent, Color a, Color b) {
    const CourseLook& look = Look();
    GameObject* o = Placed(parent, "Arrow", samples::Arrow(), {look.arrow});
    // The caller's colours go to the component and not to the material, so arrows of different
    // colours can share one material.
    auto* c = o->AddComponent<game::MPCArrow>();
    c->renderer = RendererOf(o->GetComponent<MeshFilter>());
    c->colorA = a;
    c->colorB = b;
    c->OnValidate();
    return o;
}

}  // namespace scenes::courses
