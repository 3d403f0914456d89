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

namespace {

const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

// How each body style is drawn, as shares of the car's own sizes.
struct Shape {
    float belt;      // beltline, share of the height above the clearance
    float noseDrop;  // how far the nose falls below the beltline, share of the body side
    float tailDrop;
    float hood;       // length of the hood's front bevel, share of the length
    float deck;       // same at the tail
    float frontRake;  // windscreen lean, share of the cabin length
    float rearRake;
    float tumble;  // roof width over beltline width
    bool open = false;
    bool cage = false;
    bool bed = false;
};

Shape ShapeOf(const std::string& body) {
    static const std::map<std::string, Shape> shapes = {
        {"sedan", {0.50f, 0.35f, 0.22f, 0.10f, 0.06f, 0.34f, 0.30f, 0.80f}},
        {"hatch", {0.50f, 0.42f, 0.12f, 0.10f, 0.02f, 0.36f, 0.12f, 0.82f}},
        {"coupe", {0.48f, 0.48f, 0.26f, 0.12f, 0.08f, 0.46f, 0.46f, 0.76f}},
        {"wagon", {0.50f, 0.36f, 0.08f, 0.10f, 0.02f, 0.30f, 0.06f, 0.84f}},
        {"pickup", {0.56f, 0.25f, 0.04f, 0.07f, 0.01f, 0.24f, 0.04f, 0.86f, false, false, true}},
        {"van", {0.44f, 0.52f, 0.04f, 0.12f, 0.01f, 0.30f, 0.03f, 0.92f}},
        {"muscle", {0.56f, 0.16f, 0.20f, 0.05f, 0.05f, 0.42f, 0.44f, 0.80f}},
        {"wedge", {0.46f, 0.40f, 0.22f, 0.18f, 0.06f, 0.58f, 0.42f, 0.74f}},
        {"buggy", {0.42f, 0.55f, 0.35f, 0.14f, 0.12f, 0.20f, 0.10f, 0.90f, true, true}},
        {"suv", {0.52f, 0.30f, 0.08f, 0.08f, 0.02f, 0.26f, 0.10f, 0.88f}},
        {"roadster", {0.60f, 0.44f, 0.26f, 0.12f, 0.10f, 0.50f, 0.30f, 0.80f, true}},
    };
    auto it = shapes.find(body);
    return it == shapes.end() ? shapes.at("sedan") : it->second;
}

// Where the parts of a car go, from its look.
struct Layout {
    float halfLength, halfWidth, clearance, belt, roof;
    float cabinRear, cabinFront, roofRear, roofFront;
    float track, axle, travel, mount;
};

Layout LayoutOf(const CarEntry& car) {
    const CarLook& l = car.look;
    Shape s = ShapeOf(l.body);
    Layout o{};
    o.halfLength = l.length / 2;
    o.halfWidth = l.width / 2;
    o.clearance = l.clearance;
    o.roof = l.height;
    o.belt = l.clearance + s.belt * (l.height - l.clearance);
    // Low cars still cover their wheels: the beltline clears the tyres where the roof allows.
    o.belt = std::max(o.belt, std::min(2 * l.wheelRadius + 0.02f, l.height - 0.3f));
    float cl = l.cabinLength * l.length, cz = l.cabinOffset * l.length;
    o.cabinRear = std::max(-o.halfLength + 0.05f, cz - cl / 2);
    o.cabinFront = std::min(o.halfLength - 0.3f, cz + cl / 2);
    float span = o.cabinFront - o.cabinRear;
    o.roofRear = o.cabinRear + s.rearRake * span;
    o.roofFront = o.cabinFront - s.frontRake * span;
    o.track = o.halfWidth - l.wheelWidth * 0.4f;
    o.axle = o.halfLength - l.wheelRadius * 1.45f - 0.12f;
    o.travel = car.handling.suspensionTravel;
    // The body rests with the suspension about half way in, wheels on the ground at y = 0.
    o.mount = l.wheelRadius + o.travel * 0.55f;
    return o;
}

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
    auto& tex = cache[style];
    if (tex) return tex;
    const int n = 64;
    tex = std::make_shared<engine::Texture>(n, n, Color::Clear());
    tex->name = "Decal_" + style;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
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

MaterialPtr Paint(const CarLook& l) {
    auto m = std::make_shared<engine::Material>("CarBody");
    m->name = "CarPaint";
    m->SetColor("_MainColor", l.paint);
    m->SetColor("_DecalColor", l.accent);
    m->SetTexture("_MainTex", DecalTexture(l.decal));
    return m;
}

GameObject* Part(const char* name, engine::Transform& parent, const engine::MeshPtr& mesh,
                 std::vector<MaterialPtr> materials) {
    GameObject* o = GameObject::Create(name, &parent);
    o->layer = parent.gameObject().layer;
    o->AddComponent<engine::MeshFilter>()->mesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->materials = std::move(materials);
    return o;
}

// A straight bar from a to b (roll cages, spoiler posts).
void Bar(cars::MeshAssembler& m, const Vec3& a, const Vec3& b, float thick, int submesh) {
    Vec3 d = b - a;
    float len = glm::length(d);
    if (len < 1e-4f) return;
    Quat rot =
        math::LookRotation(d / len, std::abs(d.y) > 0.9f * len ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    m.Box((a + b) * 0.5f, Vec3(thick, thick, len), submesh, rot);
}

void AddBody(engine::Transform& model, const CarEntry& car, const Layout& o,
             const MaterialPtr& paint) {
    const CarLook& l = car.look;
    Shape s = ShapeOf(l.body);
    float side = o.belt - o.clearance;
    float noseTop = std::max(o.clearance + 0.12f, o.belt - s.noseDrop * side);
    float tailTop = std::max(o.clearance + 0.12f, o.belt - s.tailDrop * side);
    float L = o.halfLength;
    std::vector<Vec2> profile = {{-L, o.clearance + 0.08f},
                                 {-L + 0.12f, o.clearance},
                                 {L - 0.15f, o.clearance},
                                 {L, o.clearance + 0.1f},
                                 {L, noseTop},
                                 {L - s.hood * l.length, o.belt},
                                 {-L + s.deck * l.length, o.belt},
                                 {-L, tailTop}};
    cars::MeshAssembler body(o.halfWidth, o.clearance, o.roof);
    body.Profile(profile, o.halfWidth, o.halfWidth * 0.96f, o.clearance, o.belt);
    Part("BodyShell", model, body.Build("BodyShell"), {paint});
}

void AddCabin(engine::Transform& model, const CarEntry& car, const Layout& o,
              const MaterialPtr& paint, const MaterialPtr& glass, const MaterialPtr& trim) {
    const CarLook& l = car.look;
    Shape s = ShapeOf(l.body);
    float halfBelt = o.halfWidth * 0.94f, halfRoof = o.halfWidth * s.tumble;
    cars::MeshAssembler cabin(o.halfWidth, o.clearance, o.roof);
    cars::MeshAssembler windows(o.halfWidth, o.clearance, o.roof);
    cars::MeshAssembler bars(o.halfWidth, o.clearance, o.roof);
    if (!s.open) {
        std::vector<Vec2> zy = {{o.cabinRear, o.belt},
                                {o.cabinFront, o.belt},
                                {o.roofFront, o.roof},
                                {o.roofRear, o.roof}};
        cabin.Profile(zy, halfBelt, halfRoof, o.belt, o.roof);
        // Side windows, windscreen and rear window: the cabin's faces, shrunk and lifted off.
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float xb = halfBelt * float(sgn), xr = halfRoof * float(sgn);
            float y0 = o.belt + 0.06f * (o.roof - o.belt);
            std::vector<Vec3> sidePts = {{xb, y0, o.cabinRear + 0.06f},
                                         {xb, y0, o.cabinFront - 0.06f},
                                         {xr, o.roof, o.roofFront},
                                         {xr, o.roof, o.roofRear}};
            Vec3 n = glm::normalize(Vec3(float(sgn) * (o.roof - o.belt), halfBelt - halfRoof, 0));
            windows.Polygon(cars::Inset(sidePts, 0.84f, n, 0.012f), n, 0);
        }
        auto face = [&](float zb, float zt, float dir) {
            std::vector<Vec3> pts = {{-halfBelt, o.belt, zb},
                                     {halfBelt, o.belt, zb},
                                     {halfRoof, o.roof, zt},
                                     {-halfRoof, o.roof, zt}};
            Vec3 n = glm::normalize(Vec3(0, std::abs(zb - zt), dir * (o.roof - o.belt)));
            windows.Polygon(cars::Inset(pts, 0.86f, n, 0.012f), n, 0);
        };
        face(o.cabinFront, o.roofFront, 1);
        face(o.cabinRear, o.roofRear, -1);
    } else {
        // An open car: a raked windscreen in a frame, two seats, and on a buggy a roll cage.
        float zf = o.cabinFront, h = std::min(0.42f, o.roof - o.belt + 0.1f);
        float zt = zf - h * 0.7f;
        std::vector<Vec3> screen = {{-halfBelt * 0.9f, o.belt, zf},
                                    {halfBelt * 0.9f, o.belt, zf},
                                    {halfBelt * 0.85f, o.belt + h, zt},
                                    {-halfBelt * 0.85f, o.belt + h, zt}};
        Vec3 n = glm::normalize(Vec3(0, zf - zt, h));
        windows.Polygon(screen, n, 0);
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float x = float(sgn) * o.halfWidth * 0.42f;
            bars.Box(Vec3(x, o.belt + 0.05f, o.cabinRear + 0.45f), Vec3(0.5f, 0.16f, 0.55f), 0);
            bars.Box(Vec3(x, o.belt + 0.32f, o.cabinRear + 0.2f), Vec3(0.5f, 0.55f, 0.14f), 0,
                     math::Euler(-12, 0, 0));
        }
        if (s.cage) {
            float top = o.roof, xr = halfRoof * 0.95f, xb = halfBelt * 0.95f;
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                float f = float(sgn);
                Bar(bars, {xb * f, o.belt, o.cabinFront}, {xr * f, top, o.roofFront}, 0.07f, 0);
                Bar(bars, {xb * f, o.belt, o.cabinRear}, {xr * f, top, o.roofRear}, 0.07f, 0);
                Bar(bars, {xr * f, top, o.roofRear}, {xr * f, top, o.roofFront}, 0.07f, 0);
            }
            Bar(bars, {-xr, top, o.roofFront}, {xr, top, o.roofFront}, 0.07f, 0);
            Bar(bars, {-xr, top, o.roofRear}, {xr, top, o.roofRear}, 0.07f, 0);
        }
    }
    if (!cabin.empty()) Part("Cabin", model, cabin.Build("Cabin"), {paint});
    if (!windows.empty()) Part("Windows", model, windows.Build("Windows"), {glass});
    if (!bars.empty()) Part("Interior", model, bars.Build("Interior"), {trim});
}

void AddTrimAndLights(engine::Transform& model, const CarEntry& car, const Layout& o,
                      const MaterialPtr& trim, const MaterialPtr& paint) {
    const CarLook& l = car.look;
    Shape s = ShapeOf(l.body);
    float L = o.halfLength, W = o.halfWidth;
    float side = o.belt - o.clearance;
    float noseTop = std::max(o.clearance + 0.12f, o.belt - s.noseDrop * side);
    float tailTop = std::max(o.clearance + 0.12f, o.belt - s.tailDrop * side);
    cars::MeshAssembler t(W, o.clearance, o.roof);
    // Bumpers and sills.
    t.Box(Vec3(0, o.clearance + 0.09f, L + 0.02f), Vec3(l.width * 0.98f, 0.16f, 0.14f), 0);
    t.Box(Vec3(0, o.clearance + 0.09f, -L - 0.02f), Vec3(l.width * 0.98f, 0.16f, 0.14f), 0);
    for (int sgn = -1; sgn <= 1; sgn += 2)
        t.Box(Vec3(float(sgn) * (W + 0.005f), o.clearance + 0.05f, 0),
              Vec3(0.04f, 0.1f, l.length * 0.6f), 0);
    // Grille between the lights.
    float grilleY = (o.clearance + 0.18f + noseTop) * 0.5f;
    t.Box(Vec3(0, grilleY, L + 0.005f),
          Vec3(l.width * 0.42f, std::max(0.06f, noseTop - o.clearance - 0.22f), 0.03f), 0);
    if (s.bed) {
        // The load bed: a dark floor with the side walls in paint.
        float zb = -L + 0.1f, zf = o.cabinRear - 0.05f;
        t.Box(Vec3(0, o.belt + 0.005f, (zb + zf) / 2), Vec3(l.width * 0.86f, 0.02f, zf - zb), 0);
    }
    if (l.spoiler) {
        float z = -L + 0.18f, y = tailTop + 0.28f;
        t.Box(Vec3(0, y, z), Vec3(l.width * 0.92f, 0.04f, 0.32f), 0, math::Euler(-8, 0, 0));
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float x = float(sgn) * W * 0.6f;
            Bar(t, Vec3(x, tailTop - 0.02f, z + 0.05f), Vec3(x, y, z), 0.05f, 0);
            t.Box(Vec3(float(sgn) * W * 0.92f, y + 0.06f, z), Vec3(0.03f, 0.16f, 0.34f), 0);
        }
    }
    Part("Trim", model, t.Build("Trim"), {trim});

    if (s.bed) {
        cars::MeshAssembler walls(W, o.clearance, o.roof);
        float zb = -L + 0.02f, zf = o.cabinRear - 0.02f;
        for (int sgn = -1; sgn <= 1; sgn += 2)
            walls.Box(Vec3(float(sgn) * W * 0.93f, o.belt + 0.12f, (zb + zf) / 2),
                      Vec3(0.08f, 0.24f, zf - zb), 0);
        walls.Box(Vec3(0, o.belt + 0.12f, zb + 0.04f), Vec3(l.width * 0.86f, 0.24f, 0.08f), 0);
        Part("BedWalls", model, walls.Build("BedWalls"), {paint});
    }

    // Head lights in slot 0, tail lights in slot 1.
    cars::MeshAssembler lights(W, o.clearance, o.roof);
    float headY = noseTop - 0.07f, tailY = tailTop - 0.08f;
    float lw = std::min(0.36f, l.width * 0.17f);
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        float x = float(sgn) * (W - lw * 0.5f - 0.06f);
        lights.Box(Vec3(x, headY, L + 0.01f), Vec3(lw, 0.09f, 0.04f), 0);
        lights.Box(Vec3(x, tailY, -L - 0.01f), Vec3(lw, 0.08f, 0.04f), 1);
    }
    Part("Lights", model, lights.Build("Lights"),
         {Unlit(Color(1.0f, 0.96f, 0.82f), "HeadLight"),
          Unlit(Color(0.9f, 0.08f, 0.06f), "TailLight")});
}

// Rim (child 0, its child 0 the brake disc) and tyre (child 1) under each wheel mount;
// mounts 0 and 2 are on the left.
void AddWheelModels(const std::vector<engine::Transform*>& mounts, const CarEntry& car) {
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
                float a = i * 360.0f / n + (split ? (k ? 6.0f : -6.0f) : 0);
                Quat q = math::Euler(a, 0, 0);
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
        discObj->transform().SetLocalPosition(Vec3(-w * 0.2f, 0, 0));
        Part("Tire", *mount, tireMesh, {tireMat});
    }
}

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
    GameObject* model = GameObject::Create("Model", &root.transform());
    model->layer = root.layer;
    // The model is drawn with the ground at y = 0; the car body sits where its wheels rest.
    model->transform().SetLocalPosition(Vec3(0, 0, 0));
    MaterialPtr paint = Paint(car.look);
    MaterialPtr glass = Standard(car.look.glass, 0.95f, "Glass");
    MaterialPtr trim = Standard(car.look.trim, 0.25f, "Trim");
    AddBody(model->transform(), car, o, paint);
    AddCabin(model->transform(), car, o, paint, glass, trim);
    AddTrimAndLights(model->transform(), car, o, trim, paint);
    // A model without a drivable car under it stands on wheels of its own.
    if (!root.transform().Find(kWheelNames[0])) {
        std::vector<engine::Transform*> mounts;
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create(kWheelNames[i], &model->transform());
            mount->transform().SetLocalPosition(Vec3(
                i % 2 == 0 ? -o.track : o.track, car.look.wheelRadius, i < 2 ? o.axle : -o.axle));
            mounts.push_back(&mount->transform());
        }
        AddWheelModels(mounts, car);
    }
}

engine::Prefab CarPrefab(const CarEntry& car, bool looks) {
    return {car.id, [car, looks](GameObject& root) {
                Layout o = LayoutOf(car);
                engine::CarBlueprint bp;
                const auto& h = car.handling;
                bp.stats = {.speed = h.speed,
                            .power = h.power,
                            .brake = h.brake,
                            .drift = h.drift,
                            .airTurn = h.airTurn};
                bp.mass = h.mass;
                bp.frontDrive = h.frontDrive;
                bp.allWheelDrive = h.allWheelDrive;
                bp.suspensionTravel = h.suspensionTravel;
                bp.wheelRadius = car.look.wheelRadius;
                bp.track = o.track;
                bp.wheelBase = o.axle;
                bp.mountHeight = o.mount;
                float bodyH = std::max(0.2f, o.belt - o.clearance);
                bp.chassisSize = Vec3(car.look.width * 0.94f, bodyH, car.look.length * 0.96f);
                bp.chassisCenter = Vec3(0, o.clearance + bodyH / 2, 0);
                float cabinH = std::max(0.3f, o.roof - o.belt);
                bp.cabinSize =
                    Vec3(car.look.width * 0.8f, cabinH, std::max(0.5f, o.cabinFront - o.cabinRear));
                bp.cabinCenter = Vec3(0, o.belt + cabinH / 2, (o.cabinFront + o.cabinRear) / 2);
                engine::BuildCar(root, bp);
                AddInfo(root, car);
                if (looks) {
                    BuildCarModel(root, car);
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

void RegisterVehicles(const game::CarCatalog& catalog, bool looks) {
    engine::VehicleSystem::Current().vehicles = CarPrefabs(catalog, looks);
}

engine::CarController* SpawnCar(const CarEntry& car, const Vec3& position, const Quat& rotation,
                                engine::SpawnOptions options, bool looks) {
    return engine::VehicleSystem::Current().Spawn(CarPrefab(car, looks), position, rotation,
                                                  options);
}

}  // namespace scenes
