/*
 * Turns a level definition into a tree of objects under one root, and wraps that work in templates
 * that run it when instantiated. BuildLevel lays the splines first, since the supports and the
 * autopilot's route are taken from the built course, then adds props, landing, trigger volumes,
 * intro, light, sea and driver. Each group is finished before its hook is called, and the hook for
 * the whole level comes last. With looks off, the colliders, triggers and named objects that the
 * game logic needs are still made. LevelTemplates does the same for a folder, one slot for each
 * load result.
 */
#include "scenes/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/spline/SampleMeshes.h"
#include "engine/spline/Spline.h"
#include "game/course/MPCDotTrack.h"
#include "game/course/MPCGutterTrack.h"
#include "game/course/MPCTrackAsphaltSurface.h"
#include "game/course/MPCTrackAsphaltWall.h"
#include "game/course/TrackMetalRainbowMeshModifier.h"
#include "game/course/TrackTubeRingMeshModifier.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/LevelLoader.h"
#include "scenes/courses/CoursePieces.h"
#include "scenes/level/CourseSupports.h"
#include "scenes/level/FinishBeacon.h"
#include "scenes/level/LevelProps.h"
#include "scenes/level/Seascape.h"

namespace scenes::level {
namespace {

using namespace engine;
using game::LevelDefinition;
using game::LevelPieceKind;

Quat Rotation(const Vec3& euler) {
    return math::Euler(euler.x, euler.y, euler.z);
}

GameObject* Child(Transform& parent, const std::string& name) {
    return GameObject::Create(name, &parent);
}

// The pose is applied as a local one, so it is read in the frame of the object's parent.
void Place(GameObject& o, const game::LevelPose& pose) {
    o.transform().SetLocalPosition(pose.position);
    o.transform().SetLocalRotation(pose.Rotation());
}

// A trigger box of `size` on an unscaled object, so children and hooks see plain units.
GameObject* TriggerBox(Transform& parent, const std::string& name, const game::LevelPose& pose,
                       const Vec3& size) {
    GameObject* o = Child(parent, name);
    Place(*o, pose);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->SetTrigger(true);
    return o;
}

// Applies a piece's colour overrides to its material controller and re-runs its edit hook.
void Recolour(GameObject& piece, const game::LevelPiece& p) {
    if (!p.colorA && !p.colorB) return;
    // Each colour is replaced only when the piece gives it, so a piece with colorB alone keeps the
    // colour its builder chose for the first.
    auto pick = [&](Color& a, Color& b) {
        if (p.colorA) a = *p.colorA;
        if (p.colorB) b = *p.colorB;
    };
    // The first controller found takes the colours and the rest of the chain is skipped. All but
    // the last are looked for on the piece itself; the metal rainbow modifier may also sit on a
    // child.
    if (auto* c = piece.GetComponent<game::MPCTrackAsphaltWall>()) {
        pick(c->wallColorA, c->wallColorB);
        c->OnValidate();
    } else if (auto* c = piece.GetComponent<game::MPCTrackAsphaltSurface>()) {
        pick(c->sideColorA, c->sideColorB);
        c->OnValidate();
    } else if (auto* c = piece.GetComponent<game::MPCDotTrack>()) {
        pick(c->wallColorA, c->wallColorB);
        c->OnValidate();
    } else if (auto* c = piece.GetComponent<game::MPCGutterTrack>()) {
        pick(c->colorA, c->colorB);
        c->OnValidate();
    } else if (auto* c = piece.GetComponent<game::TrackTubeRingMeshModifier>()) {
        pick(c->colorA, c->colorB);
        c->OnValidate();
    } else if (auto* c = piece.GetComponentInChildren<game::TrackMetalRainbowMeshModifier>()) {
        // The overrides go into the first two entries of the list. A shorter list is left as it
        // is, since indexing it would run past its end.
        if (c->colors.size() >= 2) pick(c->colors[0], c->colors[1]);
        c->OnValidate();
    }
}

// Builds one spline object and hangs its road pieces under it. The object takes the spline's name,
// which is how BuildLevel later finds the autopilot's route.
void BuildSpline(Transform& course, const game::LevelSpline& def) {
    GameObject* o = Child(course, def.name);
    auto* spline = o->AddComponent<Spline>();
    std::vector<SplinePoint> points;
    float lowest = 1e9f;
    for (const game::LevelSplinePoint& p : def.points) {
        points.push_back({p.position, p.normal, p.size, Color::White()});
        lowest = std::min(lowest, p.position.y);
    }
    // The curve is complete, closure included, before any piece is made: the piece builders are
    // handed only the spline's transform and a stretch of it, so the shape has to be there
    // already.
    spline->SetPoints(std::move(points));
    spline->SetClosed(def.closed);
    for (const game::LevelPiece& p : def.pieces) {
        courses::Stretch s{p.from, p.to};
        GameObject* piece = nullptr;
        switch (p.kind) {
            case LevelPieceKind::AsphaltWall:
                // Without a height of its own the wall goes down to three metres below the
                // spline's lowest point: with points at y 20, 12 and 15 the base is at 9. The
                // whole spline counts, not just this stretch, so the pieces along it share one
                // base.
                piece = courses::AsphaltWallRoad(o->transform(), s, p.count,
                                                 p.baseHeight.value_or(lowest - 3));
                break;
            case LevelPieceKind::AsphaltSurface:
                piece = courses::AsphaltSurfaceRoad(o->transform(), s, p.count);
                break;
            case LevelPieceKind::Dot:
                piece = courses::DotRoad(o->transform(), s, p.count);
                break;
            case LevelPieceKind::Gutter:
                piece = courses::GutterRoad(o->transform(), s, p.count);
                break;
            case LevelPieceKind::MetalRainbow:
                piece = courses::MetalRainbowRoad(o->transform(), s, p.count);
                break;
            case LevelPieceKind::Tube:
                piece = courses::TubeWithRings(o->transform(), s, p.count, p.rings);
                break;
        }
        if (piece) Recolour(*piece, p);
    }
}

MaterialPtr Flat(const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    return m;
}

// Where the course meets the platform, as a direction in the platform's frame: from the last
// point of the autopilot's route towards the platform's centre (level space).
Vec3 ApproachDirection(const LevelDefinition& level) {
    // Needs a level with a landing; BuildLanding, which calls this, runs only when there is one.
    const game::LevelLanding& land = *level.landing;
    for (const game::LevelSpline& s : level.splines) {
        if (s.name != level.autopilot.route || s.points.empty()) continue;
        // Height is dropped, as only the heading matters to the rim and the beacon. A route that
        // ends right over the centre has no heading, so it falls through to the default below
        // instead of normalizing a zero vector.
        Vec3 d = land.pose.position - s.points.back().position;
        d.y = 0;
        if (glm::length(d) < 1e-3f) break;
        // The inverse rotation takes the heading from level space into the platform's frame. For a
        // platform yawed 90 degrees, a course arriving along the level's +X arrives along the
        // platform's +Z.
        return glm::inverse(land.pose.Rotation()) * glm::normalize(d);
    }
    return Vec3(1, 0, 0);  // the cars start facing +X
}

// A low kerb round the target's far edge: a car that lands fast still stops on the platform
// while the win plays out, instead of rolling over the far side. The side the course comes
// in from stays open.
void BuildRim(Transform& platform, float radius, const Vec3& approach, bool looks) {
    constexpr int kSegments = 32;
    constexpr float kHeight = 1.1f, kThickness = 0.6f;
    GameObject* rim = Child(platform, "Rim");
    // The length of one segment's arc plus a little overlap, since the kerbs are straight and
    // stand slightly outside the radius. Radius 8 gives 1.57 + 0.25 = 1.82 metres, enough to close
    // the gaps between neighbours.
    float length = 2 * 3.14159265f * radius / kSegments + 0.25f;
    auto paint = Flat(Color::Bytes(255, 206, 60));
    for (int i = 0; i < kSegments; ++i) {
        float angle = 360.0f * i / kSegments;
        Vec3 out(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)));
        // `-approach` points back to the course, so the kerbs on that side are skipped. With 11.25
        // degrees between segments and the approach along +X, 13 of the 32 fall in the mouth and
        // 19 are built.
        if (glm::dot(out, -approach) > 0.3f) continue;  // the open mouth, about 145 degrees
        // Both branches end with the same scale and box collider, so a car is stopped alike with
        // and without looks.
        GameObject* post = looks ? CreatePrimitive(PrimitiveType::Cube, &rim->transform(), paint)
                                 : Child(rim->transform(), "Kerb");
        post->name = "Kerb" + std::to_string(i);
        Quat turn = math::Euler(0, angle, 0);
        // The offset is half the height up and half the thickness out, then turned: the kerb
        // stands on the platform's top with its inner face at the radius, taking no room from the
        // target.
        post->transform().SetLocalPosition(turn * Vec3(0, kHeight / 2, radius + kThickness / 2));
        post->transform().SetLocalRotation(turn);
        post->transform().SetLocalScale(Vec3(length, kHeight, kThickness));
        post->AddComponent<BoxCollider>();
    }
}

// Solid blocks under the target's top, flush with it: the top alone is a thin surface that a
// car coming down steeply from a long flight can pass through in one physics step. Three
// squares turned 30 degrees apart fill the disc to within a fifth of its radius of the edge.
void BuildDeck(Transform& platform, float radius) {
    constexpr float kDepth = 1.5f;  // the target's side
    GameObject* deck = Child(platform, "Deck");
    for (int i = 0; i < 3; ++i) {
        GameObject* block = Child(deck->transform(), "DeckBlock" + std::to_string(i));
        // Half the depth down, which brings the blocks' upper faces to y 0, level with the
        // target's top.
        block->transform().SetLocalPosition(Vec3(0, -kDepth / 2, 0));
        block->transform().SetLocalRotation(math::Euler(0, 30.0f * float(i), 0));
        // The side is the radius times the square root of two, so the corners just reach the
        // circle and no block sticks out past the edge. Radius 8 gives a side of 11.31, whose half
        // diagonal is 8.
        block->AddComponent<BoxCollider>()->size = Vec3(radius * 1.4142f, kDepth, radius * 1.4142f);
    }
}

// Puts together everything around the target and hands it to the hook as one set. The platform
// object itself stays unscaled and only the target mesh below it is scaled, so the rim, deck,
// beacon, win volume and effects can be placed in plain metres. The target's radius is 8 at scale
// 1, hence the repeated `8 * land.scale`.
void BuildLanding(GameObject& root, const LevelDefinition& level, const LevelHooks& hooks,
                  bool looks) {
    const game::LevelLanding& land = *level.landing;
    GameObject* platform = Child(root.transform(), "LandingPlatform");
    Place(*platform, land.pose);
    GameObject* target = courses::TargetPlatform(&platform->transform());
    target->transform().SetLocalScale(Vec3(land.scale));
    // The collider uses the target's own mesh on the scaled object. It is added whether or not
    // there are looks, since cars land on it.
    target->AddComponent<MeshCollider>()->SetMesh(samples::TargetPlatform());
    BuildRim(platform->transform(), 8 * land.scale, ApproachDirection(level), looks);
    BuildDeck(platform->transform(), 8 * land.scale);
    if (looks)
        BuildFinishBeacon(platform->transform(), 8 * land.scale, ApproachDirection(level),
                          land.pose.position.y - level.oceanHeight,
                          level.spawn.y - land.pose.position.y);

    // The win volume sits two levels below the platform object.
    GameObject* holder = Child(platform->transform(), "WinVolumeHolder");
    game::LevelPose above;
    // Raised by half its height so the box starts at the platform's top: a win size 6 high spans y
    // 0 to 6.
    above.position = Vec3(0, land.winSize.y * 0.5f, 0);
    GameObject* win = TriggerBox(holder->transform(), "WinVolume", above, land.winSize);

    std::vector<ParticleSystem*> effects;
    for (size_t i = 0; i < land.effectColors.size(); ++i) {
        ParticleSystem* fx =
            ParticleSystem::CreatePreset(ParticlePreset::Confetti, &platform->transform());
        fx->gameObject().name = "LandingFx" + std::to_string(i);
        // Spread evenly on a circle of three quarters of the target's radius: four colours stand
        // 90 degrees apart. With no colours the loop does not run, so there is no division by zero
        // and the hook gets an empty list.
        float angle = float(i) * 6.2831853f / float(land.effectColors.size());
        float r = 6 * land.scale;
        fx->transform().SetLocalPosition(Vec3(std::cos(angle) * r, 0.5f, std::sin(angle) * r));
        // Neither looping nor started on its own, and stopped again below: the effects wait for
        // whoever receives them through the hook to play them.
        fx->playOnAwake = false;
        fx->looping = false;
        fx->randomHue = false;
        fx->startColorA = land.effectColors[i];
        fx->startColorB = Color(1, 1, 1);
        fx->Stop(true);
        effects.push_back(fx);
    }
    if (hooks.onLandingPlatform) hooks.onLandingPlatform(*platform, *win, effects);
}

// Creates the children in the order the intro is read in: the anchor, the waypoints, the zoom
// point. A new child put between them would shift the positions that tell them apart. The hook for
// the intro root comes last, when all of its children exist.
void BuildIntro(GameObject& root, const LevelDefinition& level, const LevelHooks& hooks) {
    GameObject* intro = Child(root.transform(), "LevelIntro");
    Child(intro->transform(), "Anchor");
    int n = 0;
    for (const game::LevelWaypoint& w : level.intro) {
        GameObject* point = Child(intro->transform(), "Waypoint" + std::to_string(n++));
        // Poses are in the level's space; the end pose is stored under the start pose.
        Quat from = w.from.Rotation();
        point->transform().SetLocalPosition(w.from.position);
        point->transform().SetLocalRotation(from);
        GameObject* end = Child(point->transform(), "End");
        // Undoes the start pose, because the end is a child of the start. With the start at the
        // origin yawed 90 degrees and the end at (10, 0, 0), the local position is (0, 0, 10),
        // which the parent's turn brings back to (10, 0, 0).
        end->transform().SetLocalPosition(glm::inverse(from) * (w.to.position - w.from.position));
        end->transform().SetLocalRotation(glm::inverse(from) * w.to.Rotation());
        if (hooks.onWaypoint) hooks.onWaypoint(*point, w);
    }
    GameObject* zoom = Child(intro->transform(), "ZoomPoint");
    zoom->transform().SetLocalPosition(level.spawn + Vec3(0, 5, 0));
    if (hooks.onZoomPoint) hooks.onZoomPoint(*zoom);
    if (hooks.onIntro) hooks.onIntro(*intro);
}

}  // namespace

// The order matters in places: supports and the autopilot's route need the splines, and the limit
// for lost bodies needs the props. `onLevel` must stay last, as it may look up anything below the
// root.
void BuildLevel(GameObject& root, const LevelDefinition& level, const LevelHooks& hooks,
                const LevelBuildOptions& options) {
    GameObject* course = Child(root.transform(), "Course");
    for (const game::LevelSpline& s : level.splines) BuildSpline(course->transform(), s);
    if (options.looks) BuildSupports(course->transform(), level);

    // Props share one parent, so a single search below reaches the bodies of all of them, those
    // inside composite props included.
    GameObject* props = Child(root.transform(), "Props");
    for (const game::LevelProp& p : level.props) BuildProp(props->transform(), p, options.looks);
    // A prop knocked off the course sinks out of sight and out of the simulation, rather than
    // falling (and being stepped) for ever.
    for (Rigidbody* rb : props->GetComponentsInChildren<Rigidbody>(true))
        rb->lostBelow = level.oceanHeight - LevelDefinition::kLostDepth;

    // A level may have no landing; then there is no platform or win volume and the landing hook is
    // not called.
    if (level.landing) BuildLanding(root, level, hooks, options.looks);

    GameObject* finishes = Child(root.transform(), "Finishes");
    for (const game::LevelVolume& v : level.finishes) {
        // Pose and size are set before the hook runs, so what it attaches finds a finished
        // trigger. The out zones below follow the same order.
        GameObject* o = TriggerBox(finishes->transform(), v.name, v.pose, v.size);
        if (hooks.onFinish) hooks.onFinish(*o);
    }
    GameObject* zones = Child(root.transform(), "OutZones");
    for (const game::LevelVolume& v : level.outZones) {
        GameObject* o = TriggerBox(zones->transform(), v.name, v.pose, v.size);
        if (hooks.onOutZone) hooks.onOutZone(*o);
    }

    BuildIntro(root, level, hooks);
    Child(root.transform(), "SpawnPoint")->transform().SetLocalPosition(level.spawn);

    GameObject* sun = Child(root.transform(), "Sun");
    auto* light = sun->AddComponent<Light>();
    light->color = level.sunColor;
    light->intensity = level.sunIntensity;
    sun->transform().SetLocalRotation(Rotation(level.sunRotation));
    // The sea's height is part of the game (a car that falls in splashes), its looks are not.
    GameObject* ocean = Child(root.transform(), "Ocean");
    ocean->transform().SetLocalPosition(Vec3(0, level.oceanHeight, 0));
    if (options.looks) BuildSeascape(root, level, ocean->transform());

    GameObject* pilot = Child(root.transform(), "Autopilot");
    auto* driver = pilot->AddComponent<game::AutopilotDriver>();
    driver->settings = level.autopilot;
    // Looked up by name among the built splines. If the name matches none, the driver keeps the
    // route it was created with and the level is still built.
    if (Transform* route = course->transform().Find(level.autopilot.route))
        driver->route = route->gameObject().GetComponent<Spline>();

    if (hooks.onLevel) hooks.onLevel(root, level);
}

Prefab LevelTemplate(std::shared_ptr<const LevelDefinition> level, LevelHooks hooks,
                     LevelBuildOptions options) {
    // A null definition still gives a usable template: it is called "Level" and its build adds
    // nothing to the root.
    std::string name = level ? level->id : "Level";
    // The lambda holds its own share of the definition, which keeps it alive as long as the
    // template does, and it only reads it, so one template can be instantiated many times.
    return {name, [level, hooks = std::move(hooks), options](GameObject& root) {
                if (level) BuildLevel(root, *level, hooks, options);
            }};
}

std::vector<Prefab> LevelTemplates(const std::string& folder, game::GameMode mode,
                                   const LevelHooks& hooks, LevelBuildOptions options,
                                   std::vector<std::string>* problems) {
    std::vector<Prefab> out;
    for (game::LevelLoadResult& r : game::LevelLoader::LoadMode(folder, mode)) {
        if (!r.level) {
            // Keep the slot, so later levels keep their numbers; an empty template fails the
            // load of this one level only.
            out.push_back(Prefab{r.issues.empty() ? "Level" : r.issues.front().file, nullptr});
            // Only the first problem of a failed file is passed on. A failure without issues still
            // takes its slot, but adds nothing to `problems`.
            if (problems && !r.issues.empty()) problems->push_back(r.issues.front().Text());
            continue;
        }
        // The definition is moved out of the load result, which is not read again, while the hooks
        // are copied into each template.
        out.push_back(LevelTemplate(std::make_shared<const LevelDefinition>(std::move(*r.level)),
                                    hooks, options));
    }
    return out;
}

}  // namespace scenes::level
