// A place to drive: flat ground with a ramp, a breakable wall and its pieces, a pile of loose
// crates, a meteorite that drops in, a wind turbine and a blast mine. `--autopilot` drives
// the car straight ahead at a steady throttle.
#include <string>

#include "engine/controls/PlayerCanvasBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/props/BreakableObstacle.h"
#include "game/props/C_Fragments.h"
#include "game/props/ExplosionController.h"
#include "game/props/ForceRigidbodySleep.h"
#include "game/props/MeteoriteController.h"
#include "game/props/WindTurbine.h"
#include "scenes/Scenes.h"
#include "scenes/sandbox/Sandbox.h"

namespace scenes::sandbox {
namespace {

using namespace engine;

// Whether objects get meshes and materials. BuildWorld sets it before building anything, and
// AddCrates goes by whatever the last BuildWorld call left here.
bool g_looks = true;

// Returns a new material on each call, so recolouring one object leaves the others alone.
MaterialPtr Paint(const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    return m;
}

// A box of `size` at `at`, with a collider and (with looks) a cube mesh.
GameObject* Block(const std::string& name, const Vec3& at, const Vec3& size, const Color& c,
                  Transform* parent = nullptr) {
    // Only the visible part depends on looks. Name, place, scale and collider are set the same way
    // below, so the physics matches with or without them.
    GameObject* o = g_looks ? CreatePrimitive(PrimitiveType::Cube, parent, Paint(c))
                            : GameObject::Create(name, parent);
    o->name = name;
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(size);
    o->AddComponent<BoxCollider>();
    return o;
}

void Ground() {
    GameObject* g =
        g_looks ? CreatePrimitive(PrimitiveType::Plane, nullptr, Paint(Color(0.36f, 0.52f, 0.32f)))
                : GameObject::Create("Ground");
    g->name = "Ground";
    g->transform().SetLocalScale(Vec3(60, 1, 60));  // 600 x 600
    // A triangle mesh, as the course pieces are.
    g->AddComponent<MeshCollider>()->SetMesh(CreatePrimitiveMesh(PrimitiveType::Plane));
}

void Ramp() {
    GameObject* ramp = Block("Ramp", Vec3(0, 0.2f, 60), Vec3(8, 1, 14), Color(0.85f, 0.6f, 0.2f));
    // The tilt lifts the far end and sinks the near one: the top edge starts about 1 below the
    // ground and ends about 2.4 above it, so the car meets a slope and not a step.
    ramp->transform().SetRotation(math::Euler(-14, 0, 0));
}

// Builds the solid wall and, in the same space, the 3 x 8 = 24 bricks it breaks into. Returns the
// number of bricks.
int BreakableWall() {
    const Vec3 at(0, 1.5f, 130);
    GameObject* pieces = GameObject::Create("WallPieces");
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col, ++n) {
            // Columns run from x = -3.5 to 3.5 and rows from y = 0.5 to 2.5, which fills the
            // wall's 8 by 3 face. Bricks 0.95 wide on a spacing of 1 leave small gaps, so
            // neighbours do not start out overlapping.
            Vec3 p = at + Vec3(-3.5f + col, -1 + row, 0);
            GameObject* brick = Block("Brick", p, Vec3(0.95f, 0.95f, 0.5f),
                                      row % 2 ? Color(0.7f, 0.3f, 0.25f) : Color(0.8f, 0.4f, 0.3f),
                                      &pieces->transform());
            brick->layer = LayerMask::NameToLayer("Fragment");
            brick->AddComponent<Rigidbody>()->SetMass(40);
        }
    // The bricks stay off while the wall stands, or both would collide in the same space.
    pieces->SetActive(false);
    GameObject* wall = Block("BreakableWall", at, Vec3(8, 3, 0.5f), Color(0.8f, 0.4f, 0.3f));
    auto* breakable = wall->AddComponent<game::BreakableObstacle>();
    breakable->relativeSpeedThreshold = 12;
    breakable->pieceContainer = pieces;
    return n;
}

int LooseCrates() {
    int n = 0;
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 5 - layer; ++i, ++n) {
            // Each layer has one crate fewer and is shifted by about half a crate, so crates rest
            // across the joints below. The layers hold 5 + 4 + 3 + 2 = 14.
            Vec3 p(14 + i * 1.05f + layer * 0.52f, 0.5f + layer, 40);
            GameObject* crate = Block("Crate", p, Vec3(1), Color(0.75f, 0.6f, 0.35f));
            crate->layer = LayerMask::NameToLayer("Fragment");
            crate->AddComponent<Rigidbody>()->SetMass(30);
            crate->AddComponent<game::C_Fragments>();
        }
    // A second pile, held still for the first steps instead.
    for (int i = 0; i < 6; ++i, ++n) {
        GameObject* barrel =
            Block("Barrel", Vec3(-14, 0.5f + i, 90), Vec3(1), Color(0.3f, 0.5f, 0.8f));
        barrel->AddComponent<Rigidbody>()->SetMass(20);
        barrel->AddComponent<game::ForceRigidbodySleep>();
    }
    // 14 crates and 6 barrels, so 20.
    return n;
}

void Meteorite() {
    GameObject* rock =
        g_looks ? CreatePrimitive(PrimitiveType::Sphere, nullptr, Paint(Color(0.35f, 0.3f, 0.3f)))
                : GameObject::Create("Meteorite");
    rock->name = "Meteorite";
    rock->transform().SetPosition(Vec3(3, 80, 170));
    rock->transform().SetLocalScale(Vec3(3));
    rock->AddComponent<SphereCollider>();
    auto* rb = rock->AddComponent<Rigidbody>();
    // Without gravity it does not fall by itself from its height of 80; its motion is left to the
    // controller added below.
    rb->SetUseGravity(false);
    rb->SetMass(500);
    rock->AddComponent<game::MeteoriteController>();
}

void Turbine() {
    Block("TurbineTower", Vec3(-20, 6, 80), Vec3(0.8f, 12, 0.8f), Color(0.9f, 0.9f, 0.92f));
    GameObject* hub = GameObject::Create("Turbine");
    // Kept off until the end, so that WindTurbine first wakes with its speed and blade body
    // already set.
    hub->SetActive(false);
    // At the top of the 12-high tower and just in front of it: the tower's face is at z = 79.6 and
    // the 0.2-thick blades reach 79.5, so they turn without touching it.
    hub->transform().SetPosition(Vec3(-20, 12, 79.4f));
    GameObject* blades = GameObject::Create("Blades", &hub->transform());
    for (int i = 0; i < 3; ++i) {
        GameObject* blade =
            Block("Blade", Vec3(0), Vec3(0.5f, 6, 0.2f), Color::White(), &blades->transform());
        blade->transform().SetLocalRotation(math::Euler(0, 0, i * 120.0f));
        // Block placed the blade in world space, so it is placed again under the hub. The rotation
        // must be set first, since it turns the offset: blade 1, at 120 degrees, lands at about
        // (-2.6, -1.5, 0). The offset of 3 is half a blade's length, which puts the inner end at
        // the hub.
        blade->transform().SetLocalPosition(blade->transform().localRotation() * Vec3(0, 3, 0));
    }
    auto* rb = blades->AddComponent<Rigidbody>();
    // Kinematic, so that neither gravity nor a hit from the car moves the blades off the hub.
    rb->SetKinematic(true);
    auto* wind = hub->AddComponent<game::WindTurbine>();
    wind->speed = 60;
    wind->bladeRigidbody = rb;
    hub->SetActive(true);
}

void Mine() {
    GameObject* mine =
        g_looks ? CreatePrimitive(PrimitiveType::Cylinder, nullptr, Paint(Color(0.9f, 0.2f, 0.15f)))
                : GameObject::Create("Mine");
    mine->name = "Mine";
    mine->transform().SetPosition(Vec3(-8, 0.1f, 150));
    mine->transform().SetLocalScale(Vec3(1.5f, 0.1f, 1.5f));
    // A trigger reports contact without pushing back, so the car drives into the mine instead of
    // bumping against it.
    mine->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* blast = mine->AddComponent<game::ExplosionController>();
    blast->radius = 8;
    blast->power = 200000;
}

Prefab SandboxCar() {
    // The lambda runs when the car is spawned, and g_looks is read then, not when this function is
    // called.
    return {"SandboxCar", [](GameObject& root) {
                CarBlueprint bp;
                bp.stats = {.speed = 70, .power = 70, .brake = 60, .drift = 50};
                if (g_looks) {
                    bp.bodyMesh = MakeBoxMesh(bp.chassisSize, bp.chassisCenter);
                    bp.cabinMesh = MakeBoxMesh(bp.cabinSize, bp.cabinCenter);
                    bp.wheelMesh = CreatePrimitiveMesh(PrimitiveType::Cylinder);
                    // Radius 0.5, height 2 along Y: turn onto the axle and size to the tyre.
                    Quat onAxle = math::Euler(0, 0, 90);
                    // Scaling comes first, while Y is still the cylinder's axis: the radius
                    // becomes 0.5 x 2 x wheelRadius = wheelRadius and the width 2 x 0.14 = 0.28.
                    for (Vec3& v : bp.wheelMesh->vertices)
                        v = onAxle * (v * Vec3(2 * bp.wheelRadius, 0.14f, 2 * bp.wheelRadius));
                    // Turning is enough for the normals: the sides are scaled equally in X and Z,
                    // and the caps point along Y.
                    for (Vec3& n : bp.wheelMesh->normals) n = onAxle * n;
                    // The vertices were edited in place, so the bounds still describe the unscaled
                    // cylinder until they are worked out again.
                    bp.wheelMesh->RecalculateBounds();
                    bp.wheelMesh->MarkChanged();
                    bp.bodyMaterials = {Paint(Color(0.85f, 0.1f, 0.12f))};
                    bp.wheelMaterials = {Paint(Color(0.08f, 0.08f, 0.08f))};
                }
                BuildCar(root, bp);
            }};
}

}  // namespace

// Runs in LateUpdate, after the frame's ordinary updates, and leaves the camera where it is while
// there is no player car.
void TrailCamera::LateUpdate() {
    CarController* car = VehicleSystem::Current().playerCar();
    if (!car) return;
    Transform& t = car->transform();
    Vec3 flat = t.forward();
    flat.y = 0;
    // The forward vector has length 1, so a flat part under 0.1 means the car points within about
    // 6 degrees of vertical. Normalizing so short a vector would make the camera swing wildly, and
    // a zero one has no direction.
    flat = glm::length(flat) > 0.1f ? glm::normalize(flat) : restingForward;
    Vec3 want = t.position() - flat * distance + Vec3(0, height, 0);
    // The share of the gap closed this frame: about 0.08 at 60 frames a second. The cap of 1
    // matters for frames longer than 0.2 s, which would otherwise carry the camera past its
    // target.
    float k = std::min(1.0f, Time::deltaTime() * stiffness);
    transform().SetPosition(math::Lerp(transform().position(), want, k));
    transform().LookAt(t.position() + Vec3(0, 1, 0));
}

int AddCrates(float x, float z, int count) {
    for (int i = 0; i < count; ++i) {
        // Ten crates to a level, with the integer division giving the level: crate 23 stands at x
        // + 3.6 and height 2.5.
        GameObject* crate = Block("Crate", Vec3(x + (i % 10) * 1.2f, 0.5f + i / 10, z), Vec3(1),
                                  Color(0.75f, 0.6f, 0.35f));
        crate->layer = LayerMask::NameToLayer("Fragment");
        crate->AddComponent<Rigidbody>()->SetMass(30);
        crate->AddComponent<game::C_Fragments>();
    }
    return count;
}

SandboxWorld BuildWorld(bool looks) {
    g_looks = looks;
    SandboxWorld world;
    Ground();
    Ramp();
    BreakableWall();  // its pieces only join when it breaks
    world.props += LooseCrates();
    Meteorite();
    Turbine();
    Mine();
    // Added to the 20 loose bodies this makes 22. The three blades share one rigidbody and count
    // once; the mine has none.
    world.props += 2;  // meteorite, turbine blades
    world.car = VehicleSystem::Current().Spawn(SandboxCar(), Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    return world;
}

namespace {

void BuildSandboxScene() {
    RenderSettings::Reset();
    BuildWorld(true);

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().SetRotation(math::Euler(50, 30, 0));

    RenderSettings::skybox = CreateSkyMaterial(0);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 1500;
    // Close to where TrailCamera settles behind a car at the origin, (0, 5.1, -11), so the scene
    // does not open with a sweep.
    eye->transform().SetPosition(Vec3(0, 5, -11));
    eye->AddComponent<TrailCamera>();

    BuildPlayerCanvas();
}

}  // namespace
}  // namespace scenes::sandbox

namespace scenes {

void RegisterSandboxScene(engine::SceneManager& scenes) {
    scenes.Register(kSandboxScene, "sandbox", sandbox::BuildSandboxScene);
}

}  // namespace scenes
