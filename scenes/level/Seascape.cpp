/*
 * Builds the sea and the land around a course as three meshes. BuildSeascape reduces the level to
 * a footprint of points seen from above, hangs a shared grid under `ocean`, then sets far islands
 * beyond the footprint and smaller ones nearer in. Island adds its faces to one LowPolyMesh and
 * its foam to one Surf, so both stay open until the last island is placed and become objects at
 * the end. The random choices come from a single Dice seeded with the level's id, which makes the
 * sequence of draws part of the result.
 */
#include "scenes/level/Seascape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyLooks.h"
#include "scenes/level/LowPolyMesh.h"

namespace scenes::level {
namespace {

using namespace engine;
constexpr float kTau = 6.2831853f;

// A small deterministic generator seeded from the level's id.
struct Dice {
    uint32_t seed = 2166136261u;
    explicit Dice(const std::string& id) {
        // This is the 32-bit FNV-1a hash; it relies on unsigned arithmetic wrapping round.
        for (char ch : id) seed = (seed ^ uint8_t(ch)) * 16777619u;
    }
    // One step of a linear congruential generator modulo 2^32. Dropping the low 8 bits leaves 24,
    // which a float holds exactly, so the result runs from 0 to just under 1: int(dice() * 6)
    // gives 0 to 5, never 6.
    float operator()() {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * (*this)(); }
};

// A factor above 1 brightens and is not clamped here; alpha becomes 1 whatever `c` held.
Color Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, 1);
}

// The sea: rings round the middle, close together near the course where the swell shows and
// far apart out to the haze.
MeshPtr OceanGrid() {
    // Built on the first call and shared by later ones, so an edit to the returned mesh would show
    // in each sea that uses it.
    static MeshPtr grid = [] {
        constexpr int kSegments = 72, kNearRings = 36;
        std::vector<float> radii;
        // The exponent packs the rings towards the middle: ring 1 lies at about 2.9, ring 18 at
        // about 297 and ring 36 at 900, where the step has grown to about 40.
        for (int j = 1; j <= kNearRings; ++j)
            radii.push_back(900.0f * std::pow(float(j) / kNearRings, 1.6f));
        for (float r : {1300.0f, 2000.0f, 3000.0f, 4500.0f, 7000.0f, 11000.0f}) radii.push_back(r);
        auto m = std::make_shared<Mesh>();
        m->name = "OceanGrid";
        m->vertices.push_back(Vec3(0));
        for (float r : radii)
            for (int i = 0; i < kSegments; ++i) {
                float a = kTau * float(i) / kSegments;
                m->vertices.push_back(Vec3(std::cos(a) * r, 0, std::sin(a) * r));
            }
        m->normals.assign(m->vertices.size(), Vec3(0, 1, 0));
        std::vector<uint32_t> tris;
        // Vertex 0 is the middle, so ring j starts at 1 + 72 * j. The modulo closes the ring:
        // ring(0, 72) is vertex 1 again.
        auto ring = [](int j, int i) { return uint32_t(1 + j * kSegments + (i % kSegments)); };
        // Seen from above, a clockwise triangle faces up.
        for (int i = 0; i < kSegments; ++i)
            tris.insert(tris.end(), {0, ring(0, i + 1), ring(0, i)});
        for (int j = 0; j + 1 < int(radii.size()); ++j)
            for (int i = 0; i < kSegments; ++i)
                tris.insert(tris.end(), {ring(j, i), ring(j, i + 1), ring(j + 1, i + 1), ring(j, i),
                                         ring(j + 1, i + 1), ring(j + 1, i)});
        m->SetTriangles(std::move(tris));
        m->RecalculateBounds();
        m->MarkChanged();
        return m;
    }();
    return grid;
}

enum class IslandKind { Hill, Cliff, Stack };

struct Ring {
    float radius;  // of the island's radius
    float height;  // metres above the sea
    Color color;
};

const Color kSand(0.93f, 0.82f, 0.58f), kWetSand(0.72f, 0.64f, 0.48f);
const Color kGrass(0.36f, 0.62f, 0.28f), kDarkGrass(0.22f, 0.48f, 0.26f);
const Color kRock(0.52f, 0.47f, 0.44f), kDarkRock(0.38f, 0.35f, 0.34f);
const Color kTrunk(0.42f, 0.28f, 0.18f), kLeaves(0.16f, 0.42f, 0.22f);

// Rings run from the foot below the sea towards the top, and Island joins neighbours in this
// order. It also plants trees between rings 3 and 4 of Hill and rings 5 and 6 of Cliff, so adding
// or removing a ring here means changing those indices too. Plain heights shape the shore;
// multiples of `h` scale with the island.
std::vector<Ring> Profile(IslandKind kind, float h) {
    switch (kind) {
        case IslandKind::Hill:
            return {{1.25f, -4, kWetSand},      {1.08f, 1, kSand},         {0.92f, 2.5f, kSand},
                    {0.78f, 0.22f * h, kGrass}, {0.5f, 0.65f * h, kGrass}, {0.2f, h, kDarkGrass}};
        case IslandKind::Cliff:
            return {{1.15f, -4, kDarkRock},   {1.04f, 1, kSand},        {0.95f, 2, kSand},
                    {0.86f, 4, kRock},        {0.8f, 0.88f * h, kRock}, {0.7f, h, kGrass},
                    {0.4f, 1.07f * h, kGrass}};
        case IslandKind::Stack:
            return {{1.1f, -4, kDarkRock},
                    {1.0f, 0.45f * h, kRock},
                    {0.78f, h, kRock},
                    {0.4f, 1.14f * h, kDarkRock}};
    }
    return {};
}

void Tree(LowPolyMesh& out, const Vec3& at, float size, bool round, Dice& dice) {
    // The trunk starts 1 below `at`, so its foot stays buried where the ground slopes.
    out.Prism(at, -1, size * 0.35f, size * 0.08f, size * 0.06f, 4, kTrunk, false);
    Color leaves = Shade(kLeaves, dice.Range(0.85f, 1.2f));
    if (round) {
        out.Prism(at, size * 0.3f, size * 0.7f, size * 0.3f, size * 0.38f, 6, leaves, false);
        // The lower crown needs no cap because this one starts at the same height and radius; this
        // one narrows to a flat top, so it is capped.
        out.Prism(at, size * 0.7f, size * 1.0f, size * 0.38f, size * 0.1f, 6, leaves);
    } else {
        out.Prism(at, size * 0.25f, size * 0.75f, size * 0.34f, size * 0.1f, 5, leaves, false);
        // With a top radius of 0, half of each side quad has no area, and LowPolyMesh::Triangle
        // drops it.
        out.Prism(at, size * 0.6f, size * 1.15f, size * 0.26f, 0, 5, leaves, false);
    }
}

// One island of radius `r` at `at` (sea level): rings of jittered points joined by flat
// faces, a peak, trees on the green; its surf ring goes to `surf`.
// The foam rings round the islands, one mesh: uv.x from the shore (0) out (1), uv.y round.
struct Surf {
    MeshPtr mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> tris;
    // Appends one flat ring, offset by `base` so that many rings share the mesh. The first pair of
    // points is repeated at the end, 25 pairs for 24 sides, so that uv.y reaches 1 there instead
    // of running back to 0 across the last side.
    void Ring(const Vec3& at, float inner, float outer) {
        constexpr int kSides = 24;
        uint32_t base = uint32_t(mesh->vertices.size());
        for (int i = 0; i <= kSides; ++i) {
            float a = kTau * float(i) / kSides;
            Vec3 d(std::cos(a), 0, std::sin(a));
            for (int k = 0; k < 2; ++k) {
                mesh->vertices.push_back(at + d * (k ? outer : inner));
                mesh->normals.push_back(Vec3(0, 1, 0));
                mesh->uv[0].push_back(Vec2(float(k), float(i) / kSides));
            }
        }
        for (uint32_t i = 0; i < kSides; ++i) {
            uint32_t a = base + i * 2;
            tris.insert(tris.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
        }
    }
};

// Works from the foot up: it draws one outline, repeats it at each ring of the profile, joins the
// rings, closes the top with a fan to the peak, then adds trees and surf. `at.y` is the sea level
// the profile's heights count from.
void Island(LowPolyMesh& land, Surf& surf, Vec3 at, float r, float h, IslandKind kind, Dice& dice) {
    const int sides = 7 + int(dice() * 6);
    std::vector<float> jitter(sides), turn(sides);
    for (int i = 0; i < sides; ++i) {
        jitter[i] = dice.Range(0.78f, 1.2f);
        // A corner moves at most 0.3 of a step either way, so neighbours stay at least 0.4 of a
        // step apart and the outline never crosses itself.
        turn[i] = (float(i) + dice.Range(-0.3f, 0.3f)) * kTau / float(sides);
    }
    std::vector<Ring> rings = Profile(kind, h);
    auto point = [&](size_t ring, int i) {
        const Ring& g = rings[ring];
        float wobble = ring == 0 ? 1 : 1 + 0.06f * std::sin(float(i * 7 + ring * 3));
        // The rings share `jitter` and `turn`, which keeps a corner in line from foot to top;
        // `wobble` then varies the radius by up to 6 percent.
        float rr = r * g.radius * jitter[i % sides] * wobble;
        float a = turn[i % sides];
        return at + Vec3(std::cos(a) * rr, g.height, std::sin(a) * rr);
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (int i = 0; i < sides; ++i) {
            Color c = Shade(rings[k + 1].color, dice.Range(0.9f, 1.08f));
            Vec3 a = point(k, i), b = point(k, i + 1), c2 = point(k + 1, i + 1),
                 d = point(k + 1, i);
            // The outward hint for LowPolyMesh::Triangle, which turns the face to agree with it.
            // The upward share matters on level ground: a horizontal face is at right angles to a
            // flat hint, and its side would be left undecided.
            Vec3 out = (a + b) * 0.5f - at;
            out.y = 0;
            land.Triangle(a, b, c2, c, out + Vec3(0, 0.3f * glm::length(out), 0));
            land.Triangle(a, c2, d, c, out + Vec3(0, 0.3f * glm::length(out), 0));
        }
    // The peak stands a little above the last ring: a Hill with h = 100 ends at 100 * 1.05 + 1 =
    // 106.
    Vec3 peak = at + Vec3(r * dice.Range(-0.08f, 0.08f), rings.back().height * 1.05f + 1, 0);
    for (int i = 0; i < sides; ++i)
        land.Triangle(point(rings.size() - 1, i), point(rings.size() - 1, i + 1), peak,
                      Shade(rings.back().color, dice.Range(0.9f, 1.1f)), Vec3(0, 1, 0));

    // Trees stand on the green between the first and the second green ring.
    if (kind != IslandKind::Stack) {
        int trees = 3 + int(dice() * 5);
        // The lower ring of the green. A Stack has just four rings, so these indices would run
        // past its profile.
        size_t green = kind == IslandKind::Hill ? 3 : 5;
        for (int t = 0; t < trees; ++t) {
            int i = int(dice() * float(sides));
            float f = dice.Range(0.1f, 0.8f);
            Vec3 p = point(green, i) + (point(green + 1, i) - point(green, i)) * f;
            // Moves the tree 8 percent towards the middle but keeps its height, which sets its
            // foot into the rising slope.
            p = at + (p - at) * Vec3(0.92f, 1, 0.92f);
            Tree(land, p, dice.Range(14, 26), dice() < 0.5f, dice);
        }
    }

    // Surf: a ring from just inside the waterline out past it.
    surf.Ring(at + Vec3(0, 0.35f, 0), r * (kind == IslandKind::Stack ? 0.95f : 1.05f),
              r * 1.35f + 12);
}

}  // namespace

float CourseFootprint::Clearance(Vec2 p) const {
    // With no points the result is the largest float, so a caller's distance test passes anywhere.
    float best = std::numeric_limits<float>::max();
    for (const Vec2& q : points) best = std::min(best, glm::distance(p, q));
    return best;
}

// Flattens the level to the ground plane: the y of these Vec2 values is world z. A level without
// points gives a centre of 0 and a radius of 0.
CourseFootprint FootprintOf(const game::LevelDefinition& level) {
    CourseFootprint f;
    for (const game::LevelSpline& s : level.splines)
        for (const game::LevelSplinePoint& p : s.points)
            f.points.push_back(Vec2(p.position.x, p.position.z));
    if (level.landing)
        f.points.push_back(Vec2(level.landing->pose.position.x, level.landing->pose.position.z));
    for (const game::LevelProp& p : level.props)
        f.points.push_back(Vec2(p.pose.position.x, p.pose.position.z));
    if (f.points.empty()) return f;
    Vec2 mn = f.points.front(), mx = mn;
    for (const Vec2& p : f.points) mn = glm::min(mn, p), mx = glm::max(mx, p);
    f.centre = (mn + mx) * 0.5f;
    // The radius reaches the farthest real point, which can be less than half the diagonal of the
    // bounding box.
    for (const Vec2& p : f.points) f.radius = std::max(f.radius, glm::distance(p, f.centre));
    return f;
}

void BuildSeascape(GameObject& root, const game::LevelDefinition& level, Transform& ocean) {
    CourseFootprint course = FootprintOf(level);
    GameObject* water = GameObject::Create("Water", &ocean);
    // The height is local to `ocean`, while the land below takes level.oceanHeight, so the two
    // have to agree for the shores to meet the water.
    water->transform().SetLocalPosition(Vec3(course.centre.x, 0, course.centre.y));
    MeshPtr grid = OceanGrid();
    water->AddComponent<MeshFilter>()->mesh = grid;
    auto* sea = water->AddComponent<MeshRenderer>();
    sea->SetSharedMaterial(CreateOceanMaterial(level.oceanColor));
    sea->castShadows = false;

    GameObject* scenery = GameObject::Create("Scenery", &root.transform());
    // Shared by everything below: one draw more or less shifts the later ones and reshapes the
    // rest of the skyline.
    Dice dice(level.id);
    LowPolyMesh land;
    Surf surf;
    const float sea0 = level.oceanHeight;
    // Far islands on the horizon, all round.
    int count = 9 + int(dice() * 5);
    float turn = dice() * kTau;
    for (int i = 0; i < count; ++i) {
        // Each island gets its own slice of the circle and starts within the first 0.7 of it. With
        // 10 islands a slice is 36 degrees, so neighbours' centres are at least 10.8 degrees
        // apart.
        float angle = turn + (float(i) + dice() * 0.7f) * kTau / float(count);
        float dist = course.radius + dice.Range(900, 1600);
        float roll = dice();
        IslandKind kind = roll < 0.45f   ? IslandKind::Hill
                          : roll < 0.75f ? IslandKind::Cliff
                                         : IslandKind::Stack;
        float r = kind == IslandKind::Stack ? dice.Range(30, 70) : dice.Range(80, 200);
        float h = kind == IslandKind::Stack ? dice.Range(50, 120) : dice.Range(35, 130);
        Vec3 at(course.centre.x + std::cos(angle) * dist, sea0,
                course.centre.y + std::sin(angle) * dist);
        Island(land, surf, at, r, h, kind, dice);
    }
    // A few rocks nearer by, clear of the course and what stands on it.
    for (int i = 0, placed = 0; i < 40 && placed < 6; ++i) {
        float angle = dice() * kTau;
        float dist = course.radius * dice.Range(0.2f, 1.0f) + dice.Range(120, 500);
        Vec2 p = course.centre + Vec2(std::cos(angle), std::sin(angle)) * dist;
        float r = dice.Range(8, 22);
        // The margin grows with the rock: r = 20 needs 73 from the nearest footprint point, beyond
        // its surf, which ends at 39.
        if (course.Clearance(p) < r * 1.4f + 45) continue;
        Island(land, surf, Vec3(p.x, sea0, p.y), r, dice.Range(6, 22),
               dice() < 0.6f ? IslandKind::Stack : IslandKind::Hill, dice);
        ++placed;
    }
    GameObject* islands = GameObject::Create("Islands", &scenery->transform());
    // Finish hands over the mesh and empties the builder, so it has to follow the last Island
    // call. One material serves all the islands because their colours are in the vertices.
    islands->AddComponent<MeshFilter>()->mesh = land.Finish("Islands");
    auto white = std::make_shared<Material>("Standard");
    white->name = "Islands";
    white->SetColor("_Color", Color::White());
    auto* r = islands->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(white);
    r->castShadows = false;

    GameObject* foam = GameObject::Create("Surf", &scenery->transform());
    surf.mesh->name = "Surf";
    surf.mesh->SetTriangles(std::move(surf.tris));
    surf.mesh->RecalculateBounds();
    surf.mesh->MarkChanged();
    foam->AddComponent<MeshFilter>()->mesh = surf.mesh;
    auto surfMat = std::make_shared<Material>("Foam");
    surfMat->name = "Surf";
    surfMat->renderQueue = 3000;
    surfMat->SetColor("_Color", Color(1, 1, 1, 0.85f));
    auto* fr = foam->AddComponent<MeshRenderer>();
    fr->SetSharedMaterial(surfMat);
    fr->castShadows = false;
}

}  // namespace scenes::level
