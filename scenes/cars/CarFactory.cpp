/*
 * Turns a catalogue entry into a car: a prefab whose build function makes the physical car,
 * attaches the menu figures and, if asked, dresses it with meshes. Sizes and positions come from
 * the same Layout, so colliders, wheels and visible shapes agree. Geometry is first gathered in
 * one mesh assembler per kind of surface, and each assembler then becomes a child object with its
 * own renderer. The wheel mounts must exist before the model is built, because the model looks for
 * them to decide whether it needs wheels of its own. Decal textures are cached and shared between
 * cars.
 */
#include "scenes/cars/CarFactory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/CarController.h"
#include "game/profile/CarInfoData.h"
#include "scenes/cars/CarBody.h"
#include "scenes/cars/CarKits.h"
#include "scenes/cars/CarLayout.h"
#include "scenes/cars/CarMeshes.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using game::CarEntry;
using game::CarLook;
namespace math = engine::math;
using cars::Layout;
using cars::LayoutOf;
using cars::Shape;

namespace {

// Even indexes are on the left and the first two are at the front. Side and axle are worked out
// from the index, so reordering the list would put wheels on the wrong corners. CarPrefab also
// finds the mounts of the drivable car by these names.
const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

MaterialPtr Standard(const Color& c, float gloss = 0.2f, const char* name = "Standard") {
    auto m = std::make_shared<engine::Material>("Standard");
    m->name = name;
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

MaterialPtr Unlit(const Color& c, const char* name) {
    auto m = std::make_shared<engine::Material>("Unlit");
    m->name = name;
    m->SetColor("_Color", c);
    return m;
}

// The painted decal of a style: uv x runs across the car, y up its sides.
engine::TexturePtr DecalTexture(const std::string& style) {
    static std::map<std::string, engine::TexturePtr> cache;
    // The reference points into the map, so assigning tex below also fills the cache. A style seen
    // for the first time gets a null entry here, which the next check lets through to be painted.
    auto& tex = cache[style];
    if (tex) return tex;
    const int n = 64;
    tex = std::make_shared<engine::Texture>(n, n, Color::Clear());
    tex->name = "Decal_" + style;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sampling at texel centres keeps the stripes symmetric: they cover columns 24 to 28
            // and 35 to 39 of the 64, mirrored about the middle. A style that matches no branch
            // leaves the texture fully clear, so an unknown name gives a car without a decal.
            float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
            bool on = false;
            if (style == "stripes")
                on = (u > 0.38f && u < 0.46f) || (u > 0.54f && u < 0.62f);
            else if (style == "band")
                on = v > 0.34f && v < 0.44f;
            else if (style == "twotone")
                on = v < 0.28f;
            if (on) tex->SetPixel(x, y, Color::White());
        }
    tex->Apply();
    return tex;
}

// The texture holds just white marks on a clear ground and both colours are material properties,
// so cars with the same decal style can share one texture whatever their paint.
MaterialPtr Paint(const CarLook& l) {
    auto m = std::make_shared<engine::Material>("CarBody");
    m->name = "CarPaint";
    m->SetColor("_MainColor", l.paint);
    m->SetColor("_DecalColor", l.accent);
    m->SetTexture("_MainTex", DecalTexture(l.decal));
    return m;
}

// The layer is copied from the parent once, at creation, so the parent must already be on its
// final layer. The position of a material in the vector is the slot number that the geometry was
// added with.
GameObject* Part(const char* name, engine::Transform& parent, const engine::MeshPtr& mesh,
                 std::vector<MaterialPtr> materials) {
    GameObject* o = GameObject::Create(name, &parent);
    o->layer = parent.gameObject().layer;
    o->AddComponent<engine::MeshFilter>()->mesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->materials = std::move(materials);
    return o;
}

// Bumpers, sills, grille and the floor of a load bed.
void AddTrim(cars::ModelParts& p, const CarEntry& car, const Layout& o) {
    const CarLook& l = car.look;
    Shape s = cars::ShapeOf(car);
    float L = o.halfLength, W = o.halfWidth;
    cars::MeshAssembler& t = p.trim;
    t.Box(Vec3(0, o.clearance + 0.09f, L + 0.02f), Vec3(l.width * 0.98f, 0.16f, 0.14f), 0);
    t.Box(Vec3(0, o.clearance + 0.09f, -L - 0.02f), Vec3(l.width * 0.98f, 0.16f, 0.14f), 0);
    // Sills stop 1.2 wheel radii short of each axle: with the axles at 1.3 and a radius of 0.35
    // they are 2.6 - 0.84 = 1.76 long. The minimum of 0.2 keeps the length positive on a short car
    // with big wheels.
    for (int sgn = -1; sgn <= 1; sgn += 2)
        t.Box(Vec3(float(sgn) * (W + 0.005f), o.clearance + 0.05f, 0),
              Vec3(0.04f, 0.1f, std::max(0.2f, 2 * o.axle - 2.4f * l.wheelRadius)), 0);
    // The grille between the lamps, with a bright surround.
    float grilleY = (o.clearance + 0.18f + o.noseTop) * 0.5f;
    // The opening runs from clearance + 0.18, just above the bumper, to the top of the nose, less
    // 0.03 at each end. With clearance 0.2 and noseTop 0.7 the grille is 0.26 high around y =
    // 0.54. A very low nose still gets 0.06.
    float gh = std::max(0.06f, o.noseTop - o.clearance - 0.24f);
    // The surround is a larger box whose front lies 0.007 behind that of the dark one, so just its
    // rim shows.
    p.chrome.Box(Vec3(0, grilleY, L + 0.003f), Vec3(l.width * 0.44f, gh + 0.03f, 0.02f), 0);
    t.Box(Vec3(0, grilleY, L + 0.01f), Vec3(l.width * 0.4f, gh, 0.02f), 0);
    if (s.bed) {
        float zb = -L + 0.1f, zf = o.cabinRear - 0.05f;
        t.Box(Vec3(0, o.belt + 0.005f, (zb + zf) / 2), Vec3(l.width * 0.86f, 0.02f, zf - zb), 0);
    }
}

// Rim (child 0, its child 0 the brake disc) and tyre (child 1) under each wheel mount;
// mounts 0 and 2 are on the left.
void AddWheelModels(const std::vector<engine::Transform*>& mounts, const CarEntry& car) {
    // One set of meshes and materials is made per call and shared by the wheels of the car. The
    // axle lies along x, so a turn about x steps a part around the wheel.
    const CarLook& l = car.look;
    float r = l.wheelRadius, w = l.wheelWidth;
    bool offroad = l.wheelStyle == "offroad";
    float rimR = r * (offroad ? 0.55f : 0.66f);
    MaterialPtr rimMat = Standard(l.rim, 0.7f, "Rim");
    MaterialPtr tireMat = Standard(Color(0.07f, 0.07f, 0.075f), 0.05f, "Tire");
    MaterialPtr discMat = Standard(Color(0.42f, 0.42f, 0.44f), 0.5f, "BrakeDisc");

    cars::MeshAssembler tire(r, -r, r);
    tire.Ring(Vec3(0), r, rimR, w, 20, 0);
    if (offroad)  // chunky tread blocks
        for (int i = 0; i < 14; ++i) {
            Quat q = math::Euler(i * 360.0f / 14, 0, 0);
            // Each block is centred on the tyre surface, so half of its 0.05 thickness stands out
            // beyond the wheel radius.
            tire.Box(q * Vec3(0, r, 0), Vec3(w * 0.9f, 0.05f, r * 0.22f), 0, q);
        }
    auto tireMesh = tire.Build("Tire");

    cars::MeshAssembler rim(r, -r, r);
    float face = w * 0.5f - 0.02f;  // outer face of the rim, toward +x (flipped per side)
    rim.Ring(Vec3(0), rimR, rimR * 0.86f, w * 0.92f, 18, 0);
    rim.Cylinder(Vec3(face - 0.02f, 0, 0), rimR * 0.22f, 0.06f, 10, 0);  // hub
    if (l.wheelStyle == "disc" || offroad) {
        rim.Cylinder(Vec3(face - 0.05f, 0, 0), rimR * 0.88f, 0.03f, 18, 0);
        int bolts = offroad ? 8 : 5;
        for (int i = 0; i < bolts; ++i) {
            Quat q = math::Euler(i * 360.0f / bolts, 0, 0);
            rim.Box(Vec3(face - 0.02f, 0, 0) + q * Vec3(0, rimR * 0.6f, 0),
                    Vec3(0.03f, 0.06f, 0.06f), 0, q);
        }
    } else {
        int n = std::max(3, l.spokes);
        bool split = l.wheelStyle == "split";
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < (split ? 2 : 1); ++k) {
                // Split spokes come in pairs 12 degrees apart: with five spokes the first pair is
                // at -6 and 6 degrees, the second at 66 and 78.
                float a = i * 360.0f / n + (split ? (k ? 6.0f : -6.0f) : 0);
                Quat q = math::Euler(a, 0, 0);
                // A spoke reaches from 0.07 to 0.93 of the rim radius, so it ends inside the hub
                // and inside the outer ring and leaves no gap at either end.
                rim.Box(Vec3(face - 0.04f, 0, 0) + q * Vec3(0, rimR * 0.5f, 0),
                        Vec3(0.04f, rimR * 0.86f, split ? 0.035f : 0.07f), 0, q);
            }
        }
    }
    auto rimMesh = rim.Build("Rim");
    cars::MeshAssembler disc(r, -r, r);
    disc.Cylinder(Vec3(0), rimR * 0.7f, 0.03f, 16, 0);
    auto discMesh = disc.Build("BrakeDisc");

    for (int i = 0; i < int(mounts.size()); ++i) {
        engine::Transform* mount = mounts[size_t(i)];
        if (!mount) continue;
        bool left = i % 2 == 0;
        GameObject* rimObj = Part("Rim", *mount, rimMesh, {rimMat});
        // The left wheels show their outer face toward -x.
        if (left) rimObj->transform().SetLocalRotation(math::Euler(0, 180, 0));
        GameObject* discObj = Part("Disc", rimObj->transform(), discMesh, {discMat});
        // The offset is in the rim's own frame, where +x faces outward, so the disc lands on the
        // inner side of the wheel on both sides of the car.
        discObj->transform().SetLocalPosition(Vec3(-w * 0.2f, 0, 0));
        Part("Tire", *mount, tireMesh, {tireMat});
    }
}

// These are the catalogue's display figures; the numbers that drive the physics come from
// car.handling in CarPrefab.
void AddInfo(GameObject& root, const CarEntry& car) {
    auto* info = root.AddComponent<game::CarInfoData>();
    info->name = car.id;
    info->priceCash = car.priceCash;
    info->priceDiamond = car.priceDiamond;
    info->priceAds = car.priceAds;
    info->speed = car.speed;
    info->power = car.power;
    info->brake = car.brake;
    info->drift = car.drift;
}

}  // namespace

void BuildCarModel(GameObject& root, const CarEntry& car) {
    Layout o = LayoutOf(car);
    cars::Kit kit = cars::KitOf(car);
    GameObject* model = GameObject::Create("Model", &root.transform());
    model->layer = root.layer;
    // The model is drawn with the ground at y = 0; the car body sits where its wheels rest.
    model->transform().SetLocalPosition(Vec3(0, 0, 0));
    MaterialPtr paint = Paint(car.look);
    MaterialPtr glass = Standard(car.look.glass, 0.95f, "Glass");
    MaterialPtr trim = Standard(car.look.trim, 0.25f, "Trim");
    MaterialPtr chrome = Standard(Color(0.78f, 0.8f, 0.84f), 0.9f, "Chrome");
    const float W = o.halfWidth;
    // ModelParts refers to these assemblers, so the Add calls below append straight into them.
    // They must all run before the first Build, or their geometry would be missing from the mesh.
    cars::MeshAssembler body(W, o.clearance, o.roof), cabin(W, o.clearance, o.roof);
    cars::MeshAssembler windows(W, o.clearance, o.roof), trims(W, o.clearance, o.roof);
    cars::MeshAssembler metal(W, o.clearance, o.roof), lamps(W, o.clearance, o.roof);
    cars::ModelParts parts{body, trims, metal, lamps, windows};
    cars::AddBody(parts, car, o);
    cars::AddCabin(parts, cabin, car, o);
    cars::AddArches(parts, car, o, kit);
    AddTrim(parts, car, o);
    cars::AddLamps(parts, car, o, kit);
    cars::AddKit(parts, car, o, kit);
    engine::Transform& m = model->transform();
    Part("BodyShell", m, body.Build("BodyShell"), {paint});
    if (!cabin.empty()) Part("Cabin", m, cabin.Build("Cabin"), {paint});
    if (!windows.empty()) Part("Windows", m, windows.Build("Windows"), {glass});
    // Trim and lights need no check for emptiness, since AddTrim and AddLamps add boxes or discs
    // for every car. The paint material of shell and cabin is one shared object.
    Part("Trim", m, trims.Build("Trim"), {trim});
    if (!metal.empty()) Part("Chrome", m, metal.Build("Chrome"), {chrome});
    // Head lamps in slot 0, tail lamps in slot 1.
    Part("Lights", m, lamps.Build("Lights"),
         {Unlit(Color(1.0f, 0.97f, 0.86f), "HeadLight"),
          Unlit(Color(0.95f, 0.1f, 0.07f), "TailLight")});
    // A model without a drivable car under it stands on wheels of its own.
    if (!root.transform().Find(kWheelNames[0])) {
        std::vector<engine::Transform*> mounts;
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create(kWheelNames[i], &model->transform());
            // The mount sits one wheel radius above the ground, so the tyre touches y = 0.
            mount->transform().SetLocalPosition(Vec3(
                i % 2 == 0 ? -o.track : o.track, car.look.wheelRadius, i < 2 ? o.axle : -o.axle));
            mounts.push_back(&mount->transform());
        }
        AddWheelModels(mounts, car);
    }
}

engine::Prefab CarPrefab(const CarEntry& car, bool looks) {
    // The entry is captured by value, so the prefab stays valid after the catalogue it came from
    // is gone.
    return {car.id, [car, looks](GameObject& root) {
                Layout o = LayoutOf(car);
                engine::CarBlueprint bp;
                const auto& h = car.handling;
                bp.stats = {.speed = h.speed,
                            .power = h.power,
                            .brake = h.brake,
                            .drift = h.drift,
                            .airTurn = h.airTurn,
                            .grip = h.grip};
                bp.mass = h.mass;
                bp.frontDrive = h.frontDrive;
                bp.allWheelDrive = h.allWheelDrive;
                bp.suspensionTravel = h.suspensionTravel;
                bp.wheelRadius = car.look.wheelRadius;
                bp.track = o.track;
                bp.wheelBase = o.axle;
                bp.mountHeight = o.mount;
                // The chassis box starts at the clearance height and grows upward: clearance 0.2
                // and belt 0.8 give a height of 0.6 centred at 0.5. The minimums here and for the
                // cabin keep the colliders from becoming flat or negative on extreme shapes.
                float bodyH = std::max(0.2f, o.belt - o.clearance);
                bp.chassisSize = Vec3(car.look.width * 0.94f, bodyH, car.look.length * 0.96f);
                bp.chassisCenter = Vec3(0, o.clearance + bodyH / 2, 0);
                float cabinH = std::max(0.3f, o.roof - o.belt);
                bp.cabinSize =
                    Vec3(car.look.width * 0.8f, cabinH, std::max(0.5f, o.cabinFront - o.cabinRear));
                bp.cabinCenter = Vec3(0, o.belt + cabinH / 2, (o.cabinFront + o.cabinRear) / 2);
                // This has to come before the looks: BuildCarModel checks for the first wheel
                // mount and would otherwise add a second set of wheels.
                engine::BuildCar(root, bp);
                AddInfo(root, car);
                if (looks) {
                    BuildCarModel(root, car);
                    // A mount that is not found goes in as null to keep the left and right indexes
                    // in step; AddWheelModels skips it.
                    std::vector<engine::Transform*> mounts;
                    for (const char* name : kWheelNames)
                        mounts.push_back(root.transform().Find(name));
                    AddWheelModels(mounts, car);
                }
            }};
}

std::vector<engine::Prefab> CarPrefabs(const game::CarCatalog& catalog, bool looks) {
    std::vector<engine::Prefab> out;
    for (const CarEntry& car : catalog.cars) out.push_back(CarPrefab(car, looks));
    return out;
}

// Replaces the whole vehicle list, so whatever was registered before is dropped.
void RegisterVehicles(const game::CarCatalog& catalog, bool looks) {
    engine::VehicleSystem::Current().vehicles = CarPrefabs(catalog, looks);
}

// The prefab is made afresh from the entry on each call, so the car need not come from the
// registered list.
engine::CarController* SpawnCar(const CarEntry& car, const Vec3& position, const Quat& rotation,
                                engine::SpawnOptions options, bool looks) {
    return engine::VehicleSystem::Current().Spawn(CarPrefab(car, looks), position, rotation,
                                                  options);
}

}  // namespace scenes
