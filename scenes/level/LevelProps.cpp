/*
 * Builds one prop from its definition: BuildProp picks a builder by kind, and each builder puts
 * together shapes, colliders, bodies and the game component that gives the prop its behaviour.
 * Simple props are a single posed object; composite ones have a posed root with their parts placed
 * in its frame. Shape is where looks are decided for the parts made here: with them off it returns
 * a bare object of the same name, and the colliders and bodies are added all the same. The object
 * returned is the one that carries the prop's name and pose.
 */
#include "scenes/level/LevelProps.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/spline/SampleMeshes.h"
#include "game/props/BreakableObstacle.h"
#include "game/props/C_Fragments.h"
#include "game/props/C_Obstable.h"
#include "game/props/ExplosionController.h"
#include "game/props/MeteoriteController.h"
#include "game/props/Oscilation.h"
#include "game/props/Shake.h"
#include "game/props/WindTurbine.h"
#include "scenes/courses/CoursePieces.h"

namespace scenes::level {
namespace {

using namespace engine;
using game::LevelProp;
using game::LevelPropKind;

constexpr float kBrickSleepDelay = 0.5f;  // seconds still before a wall's brick may sleep

MaterialPtr Paint(const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    return m;
}

Color Shade(const Color& c, float f) {
    // Scales the colour channels only, so a darker shade keeps the same alpha.
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

GameObject* Shape(PrimitiveType type, const std::string& name, Transform* parent, const Color& c,
                  bool looks) {
    GameObject* o =
        looks ? CreatePrimitive(type, parent, Paint(c)) : GameObject::Create(name, parent);
    // CreatePrimitive is not given a name, so it is set here for both branches and lookups by name
    // work without looks too.
    o->name = name;
    return o;
}

// A box of `size` (scale) with a collider baked from it.
GameObject* Box(const std::string& name, Transform* parent, const Vec3& at, const Vec3& size,
                const Color& c, bool looks) {
    GameObject* o = Shape(PrimitiveType::Cube, name, parent, c, looks);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->AddComponent<BoxCollider>();
    return o;
}

void Posed(GameObject& o, const LevelProp& p) {
    o.transform().SetLocalPosition(p.pose.position);
    o.transform().SetLocalRotation(p.pose.Rotation());
}

int FragmentLayer() {
    return LayerMask::NameToLayer("Fragment");
}

// Makes the same wall twice in the same place: as loose bricks in an inactive container, and as
// one solid box that carries the BreakableObstacle. The component is given the container, so it
// has both forms at hand.
GameObject* Breakable(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* root = GameObject::Create(p.name, &parent);
    Posed(*root, p);
    GameObject* pieces = GameObject::Create(p.name + "Pieces", &root->transform());
    Vec3 brick(p.size.x / float(p.columns), p.size.y / float(p.rows), p.size.z);
    for (int row = 0; row < p.rows; ++row)
        for (int col = 0; col < p.columns; ++col) {
            // Centres of a grid laid around the wall's own centre. A wall 6 wide with 4 columns
            // has bricks of 1.5, centred at -2.25, -0.75, 0.75 and 2.25.
            Vec3 at(-p.size.x * 0.5f + brick.x * (float(col) + 0.5f),
                    -p.size.y * 0.5f + brick.y * (float(row) + 0.5f), 0);
            // Slightly smaller than its cell, so neighbours start with a gap instead of touching
            // colliders: a cell of 1.5 holds a brick of 1.455. The shade alternates like a chequer
            // to show the single bricks.
            GameObject* b = Box("Brick", &pieces->transform(), at, brick * 0.97f,
                                Shade(p.color, (row + col) % 2 ? 0.85f : 1.0f), looks);
            b->layer = FragmentLayer();
            auto* body = b->AddComponent<Rigidbody>();
            body->SetMass(p.mass);
            // Bricks left standing or come to rest sleep soon, so a broken wall costs
            // little once its pieces lie still.
            body->sleepDelay = kBrickSleepDelay;
            body->debris = true;
        }
    // Switched off once the bricks are complete. The wall made next fills the same space, and
    // active bricks would collide with it.
    pieces->SetActive(false);
    GameObject* wall = Box(p.name + "Wall", &root->transform(), Vec3(0), p.size, p.color, looks);
    // With no wall mass the wall gets no body and stands as a fixed collider.
    if (p.wallMass > 0) {
        // Hung in the air: light enough that a car flies on through it.
        auto* body = wall->AddComponent<Rigidbody>();
        body->SetMass(p.wallMass);
        body->SetUseGravity(false);
    }
    auto* breakable = wall->AddComponent<game::BreakableObstacle>();
    breakable->relativeSpeedThreshold = p.threshold;
    breakable->pieceContainer = pieces;
    return root;
}

// The bottom row is the shortest one whose full pyramid holds `count` crates. For 8, a base of 3
// holds only 6, so the base is 4: rows of 4 and 3 are filled and the third gets one crate of its
// two places. A count of 0 leaves an empty root.
GameObject* Crates(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* root = GameObject::Create(p.name, &parent);
    Posed(*root, p);
    // A pyramid across the road: rows of `base`, `base - 1`, ... crates.
    int base = 1;
    while (base * (base + 1) / 2 < p.count) ++base;
    int placed = 0;
    for (int layer = 0; layer < base && placed < p.count; ++layer)
        for (int i = 0; i < base - layer && placed < p.count; ++i, ++placed) {
            // The lowest row rests on the root's y 0 and each row is centred on z 0. A row of 3
            // sits at -1, 0 and 1 steps and the row of 2 above it at -0.5 and 0.5, so its crates
            // bridge the joints below. A step is 1.05 crates, which leaves a small gap.
            Vec3 at(0, p.size.y * (0.5f + float(layer)),
                    (float(i) - float(base - layer - 1) * 0.5f) * p.size.z * 1.05f);
            GameObject* crate = Box("Crate", &root->transform(), at, p.size,
                                    Shade(p.color, placed % 2 ? 0.85f : 1.0f), looks);
            crate->layer = FragmentLayer();
            crate->AddComponent<Rigidbody>()->SetMass(p.mass);
            crate->AddComponent<game::C_Fragments>();
        }
    return root;
}

GameObject* Meteorite(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* rock = Shape(PrimitiveType::Sphere, p.name, &parent, p.color, looks);
    Posed(*rock, p);
    // The sphere is one unit across before scaling, so the scale is the diameter: radius 1.5 gives
    // 3.
    rock->transform().SetLocalScale(Vec3(p.radius * 2));
    rock->AddComponent<SphereCollider>();
    auto* rb = rock->AddComponent<Rigidbody>();
    // Without gravity the rock hangs where it was placed until something moves it, yet its mass
    // still counts when it is hit.
    rb->SetUseGravity(false);
    rb->SetMass(p.mass);
    rock->AddComponent<game::MeteoriteController>();
    return rock;
}

GameObject* Turbine(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* root = GameObject::Create(p.name, &parent);
    Posed(*root, p);
    float height = p.size.y;
    Box("Tower", &root->transform(), Vec3(0, height * 0.5f, 0), Vec3(0.8f, height, 0.8f),
        Color(0.9f, 0.9f, 0.92f), looks);
    GameObject* hub = GameObject::Create("Hub", &root->transform());
    // The hub stays inactive while it is filled, so the WindTurbine already has its speed and
    // blade body when the hub is switched on at the end.
    hub->SetActive(false);
    // At the top of the tower and in front of it: the tower reaches 0.4 forward and a blade is
    // 0.125 thick to either side, so the blades pass with 0.175 to spare.
    hub->transform().SetLocalPosition(Vec3(0, height, -0.7f));
    GameObject* blades = GameObject::Create("Blades", &hub->transform());
    float blade = std::max(2.0f, p.size.x);
    for (int i = 0; i < 3; ++i) {
        GameObject* b =
            Box("Blade", &blades->transform(), Vec3(0), Vec3(0.6f, blade, 0.25f), p.color, looks);
        b->transform().SetLocalRotation(math::Euler(0, 0, float(i) * 120));
        // Has to follow the rotation, which it reads: the blade is pushed out along its own turned
        // axis by half its length, so its inner end lies on the hub. The three blades point 120
        // degrees apart.
        b->transform().SetLocalPosition(b->transform().localRotation() * Vec3(0, blade * 0.5f, 0));
    }
    // One body above the three blades, so their colliders turn as a unit. Being kinematic, it is
    // moved by code and a car that hits it does not slow it.
    auto* rb = blades->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    auto* wind = hub->AddComponent<game::WindTurbine>();
    wind->speed = p.speed;
    wind->bladeRigidbody = rb;
    hub->SetActive(true);
    return root;
}

GameObject* Mine(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* mine = Shape(PrimitiveType::Cylinder, p.name, &parent, p.color, looks);
    Posed(*mine, p);
    mine->transform().SetLocalScale(Vec3(1.6f, 0.1f, 1.6f));
    // A trigger, so a car is detected and not held up by the mine. `p.radius` below is the reach
    // of the blast and does not size this collider.
    mine->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* blast = mine->AddComponent<game::ExplosionController>();
    blast->radius = p.radius;
    blast->power = p.power;
    return mine;
}

// A block that bobs on a spring above its anchor (the prop's pose).
GameObject* Oscillating(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* anchor = GameObject::Create(p.name, &parent);
    Posed(*anchor, p);
    // The block starts `amplitude` above the anchor. The spring sits on the anchor and moves the
    // block as its target, so the anchor keeps the prop's pose.
    GameObject* block = Box(p.name + "Block", &anchor->transform(), Vec3(0, p.amplitude, 0), p.size,
                            p.color, looks);
    block->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* spring = anchor->AddComponent<game::Oscilation>();
    spring->k = p.k;
    spring->m = p.springMass;
    spring->drag = p.drag;
    spring->SetTarget(&block->transform());
    return anchor;
}

GameObject* Shaking(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* block = Box(p.name, &parent, p.pose.position, p.size, p.color, looks);
    block->transform().SetLocalRotation(p.pose.Rotation());
    block->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* shake = block->AddComponent<game::Shake>();
    shake->duration = p.duration;
    // A flat curve: the shake has the same strength from beginning to end instead of fading out.
    shake->curve = AnimationCurve::Constant(0, 1, p.amplitude);
    shake->start = true;
    return block;
}

}  // namespace

GameObject* BuildProp(Transform& parent, const LevelProp& p, bool looks) {
    GameObject* o = nullptr;
    switch (p.kind) {
        case LevelPropKind::Block:
        case LevelPropKind::Ramp:
            o = Box(p.name, &parent, p.pose.position, p.size, p.color, looks);
            // Box sets only position and scale, so the turn is added here; for a ramp it is the
            // slope.
            o->transform().SetLocalRotation(p.pose.Rotation());
            break;
        case LevelPropKind::Platform: {
            o = courses::MetalPlatform(&parent);
            o->name = p.name;
            Posed(*o, p);
            o->transform().SetLocalScale(p.size);
            // The collider takes the platform's own mesh and follows the object's scale, so what a
            // car drives on matches what is seen.
            o->AddComponent<MeshCollider>()->SetMesh(samples::MetalPlatform());
            break;
        }
        case LevelPropKind::Breakable:
            o = Breakable(parent, p, looks);
            break;
        case LevelPropKind::Crates:
            o = Crates(parent, p, looks);
            break;
        case LevelPropKind::Meteorite:
            o = Meteorite(parent, p, looks);
            break;
        case LevelPropKind::Turbine:
            o = Turbine(parent, p, looks);
            break;
        case LevelPropKind::Mine:
            o = Mine(parent, p, looks);
            break;
        case LevelPropKind::Oscillating:
            o = Oscillating(parent, p, looks);
            break;
        case LevelPropKind::Shaking:
            o = Shaking(parent, p, looks);
            break;
    }
    // Goes on the object returned, which for composite props is the root and not the parts below
    // it. A kind with no case above leaves `o` null, and null is returned.
    if (o && p.sleeping) o->AddComponent<game::C_Obstable>()->isSleeping = true;
    return o;
}

}  // namespace scenes::level
