#include "scenes/menu/ShowroomStage.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace scenes::menu {

using namespace engine;

namespace {

constexpr float kCove = 3;  // radius of the curves into the floor and the ceiling
constexpr float kWallRadius = kShowroomFloorRadius + kCove;

struct ProfilePoint {
    float r, y;
    Color color;
};

// The wall's section from the middle of the floor out, up and back over the ceiling, with the
// studio's colours: a lit floor, a warm glow where it curves up, the wall fading into a dark
// ceiling.
std::vector<ProfilePoint> Profile() {
    const Color floorMid(0.34f, 0.3f, 0.44f), floorEdge(0.2f, 0.16f, 0.3f);
    const Color glow(0.62f, 0.32f, 0.42f), wallLow(0.3f, 0.18f, 0.42f);
    const Color wallHigh(0.13f, 0.1f, 0.24f), ceiling(0.07f, 0.06f, 0.13f);
    std::vector<ProfilePoint> p;
    for (float r : {0.0f, 3.0f, 6.0f, 9.0f})
        p.push_back({r, 0, Color::Lerp(floorMid, floorEdge, r / kShowroomFloorRadius)});
    constexpr int kSteps = 5;
    const float bottom = kCove, top = kShowroomCeiling - kCove;
    for (int i = 0; i <= kSteps; ++i) {
        float a = float(i) / kSteps * math::Pi * 0.5f;
        p.push_back({kShowroomFloorRadius + kCove * std::sin(a), bottom - kCove * std::cos(a),
                     Color::Lerp(floorEdge, glow, std::sin(a))});
    }
    p.push_back({kWallRadius, 0.5f * (bottom + top), wallLow});
    for (int i = 0; i <= kSteps; ++i) {
        float a = float(i) / kSteps * math::Pi * 0.5f;
        p.push_back({kShowroomFloorRadius + kCove * std::cos(a), top + kCove * std::sin(a),
                     Color::Lerp(wallHigh, ceiling, std::sin(a))});
    }
    for (float r : {7.0f, 3.5f, 0.0f}) p.push_back({r, kShowroomCeiling, ceiling});
    return p;
}

MaterialPtr Unlit(const Color& c) {
    auto m = std::make_shared<Material>("Unlit");
    m->SetColor("_Color", c);
    return m;
}

MaterialPtr Lit(const Color& c, float gloss) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

GameObject* Part(PrimitiveType type, Transform& parent, const char* name, const Vec3& at,
                 const Vec3& size, const MaterialPtr& m, const Quat& rotation = Quat(1, 0, 0, 0)) {
    GameObject* o = CreatePrimitive(type, &parent, m);
    o->name = name;
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(rotation);
    o->transform().SetLocalScale(size);
    // Lamps and the room itself throw no shadows on the car.
    if (auto* r = o->GetComponent<MeshRenderer>()) r->castShadows = false;
    return o;
}

// Adds a ring of the room to `mesh`: the section `profile` (radius, height) swept round the
// room's axis, seen from inside the room (and from below where it runs inwards), in `color`.
void AddRing(Mesh& mesh, std::vector<uint32_t>& tris, const std::vector<Vec2>& profile,
             const Color& color, int segments = 64) {
    const uint32_t first = uint32_t(mesh.vertices.size());
    const int ring = segments + 1;
    for (const Vec2& p : profile)
        for (int j = 0; j <= segments; ++j) {
            float a = float(j) / float(segments) * 2 * math::Pi;
            mesh.vertices.push_back(Vec3(std::cos(a) * p.x, p.y, std::sin(a) * p.x));
            mesh.colors.push_back(color);
            mesh.uv[0].push_back(Vec2(float(j) / float(segments), 0));
        }
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = first + uint32_t(i * ring + j), b = a + 1;
            uint32_t c = first + uint32_t((i + 1) * ring + j), d = c + 1;
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
}

}  // namespace

Mesh CycloramaMesh(int segments) {
    Mesh mesh;
    mesh.name = "Cyclorama";
    const std::vector<ProfilePoint> profile = Profile();
    // The default garage view looks at the car from the front-right; the wall behind it is
    // where the studio's light falls.
    const Vec3 key = math::Euler(0, 215, 0) * Vec3(0, 0, 1);
    const int ring = segments + 1;
    for (const ProfilePoint& p : profile)
        for (int j = 0; j <= segments; ++j) {
            float a = float(j) / float(segments) * 2 * math::Pi;
            Vec3 dir(std::cos(a), 0, std::sin(a));
            mesh.vertices.push_back(Vec3(dir.x * p.r, p.y, dir.z * p.r));
            float facing = std::max(0.0f, glm::dot(dir, key));
            float lift = 1 + 0.7f * facing * facing * facing * std::min(1.0f, p.r / kWallRadius);
            mesh.colors.push_back(Color(std::min(1.0f, p.color.r * lift),
                                        std::min(1.0f, p.color.g * lift),
                                        std::min(1.0f, p.color.b * lift), 1));
            mesh.uv[0].push_back(Vec2(float(j) / float(segments), p.y / kShowroomCeiling));
        }
    std::vector<uint32_t> tris;
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = uint32_t(i * ring + j), b = a + 1;
            uint32_t c = uint32_t((i + 1) * ring + j), d = c + 1;
            // Clockwise seen from inside the shell.
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
    mesh.SetTriangles(std::move(tris));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

GameObject* BuildShowroomStage(const Vec3& at) {
    GameObject* room = GameObject::Create("Showroom");
    room->transform().SetPosition(at);

    GameObject* shell = GameObject::Create("Cyclorama", &room->transform());
    shell->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(CycloramaMesh());
    auto* shellRenderer = shell->AddComponent<MeshRenderer>();
    shellRenderer->SetSharedMaterial(Unlit(Color::White()));
    shellRenderer->castShadows = false;
    shell->transform().SetLocalPosition(Vec3(0, -0.07f, 0));

    Transform& r = room->transform();
    // The turntable: a glossy disc on a glowing rim, on a dark plinth.
    Part(PrimitiveType::Cylinder, r, "Plinth", Vec3(0, -0.05f, 0), Vec3(8.2f, 0.02f, 8.2f),
         Lit(Color(0.08f, 0.07f, 0.12f), 0.6f));
    Part(PrimitiveType::Cylinder, r, "TurntableRim", Vec3(0, -0.02f, 0), Vec3(7.4f, 0.03f, 7.4f),
         Unlit(Color(0.95f, 0.45f, 0.12f)));
    Part(PrimitiveType::Cylinder, r, "Turntable", Vec3(0, 0, 0), Vec3(7.0f, 0.04f, 7.0f),
         Lit(Color(0.22f, 0.2f, 0.28f), 0.8f));

    // The studio's lamps are rings, never posts: two ring lights on a dark ceiling panel over
    // the turntable, and two lines of light round the wall (a warm one above the floor's curve,
    // a cool one under the ceiling's), so that from any angle and in any window shape they read
    // as the room's lighting and leave the screen's titles on a dark ground.
    const float lampY = kShowroomCeiling - 0.1f;
    const float wall = kWallRadius - 0.04f, low = kCove + 0.35f;
    const float high = kShowroomCeiling - kCove - 0.35f;
    Mesh lamps;
    lamps.name = "StudioLamps";
    std::vector<uint32_t> tris;
    AddRing(lamps, tris, {{5.2f, lampY}, {0, lampY}}, Color(0.05f, 0.045f, 0.09f));
    AddRing(lamps, tris, {{3.6f, lampY - 0.04f}, {3.2f, lampY - 0.04f}}, Color(1, 0.95f, 0.88f));
    AddRing(lamps, tris, {{8.9f, lampY - 0.04f}, {8.5f, lampY - 0.04f}}, Color(0.9f, 0.86f, 1));
    AddRing(lamps, tris, {{wall, low}, {wall, low + 0.12f}}, Color(1, 0.62f, 0.25f));
    AddRing(lamps, tris, {{wall, high}, {wall, high + 0.1f}}, Color(0.66f, 0.5f, 1));
    // Lines in the floor round the turntable, the stage's marks.
    for (float at : {5.4f, 8.2f})
        AddRing(lamps, tris, {{at - 0.1f, 0.005f}, {at + 0.1f, 0.005f}},
                Color(0.42f, 0.34f, 0.58f));
    lamps.SetTriangles(std::move(tris));
    lamps.RecalculateNormals();
    lamps.RecalculateBounds();
    GameObject* lampObject = GameObject::Create("StudioLamps", &r);
    lampObject->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(lamps));
    auto* lampRenderer = lampObject->AddComponent<MeshRenderer>();
    lampRenderer->SetSharedMaterial(Unlit(Color::White()));
    lampRenderer->castShadows = false;

    // The showroom's key light; the scene's sun, when brighter, takes over.
    GameObject* key = GameObject::Create("ShowroomLight", &room->transform());
    key->AddComponent<Light>()->intensity = 1.05f;
    key->transform().SetRotation(math::Euler(46, 118, 0));
    return room;
}

}  // namespace scenes::menu
