#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplineMesh.h"
#include "game/course/MPCTrackAsphaltWall.h"
#include "game/course/TrackTubeRingMeshModifier.h"
#include "scenes/courses/CoursePieces.h"

namespace {

using namespace engine;

// A winding, rolling course `length` metres long with a point every 100 m.
Spline* Course(float length) {
    auto* spline = GameObject::Create("course")->AddComponent<Spline>();
    std::vector<SplinePoint> points;
    for (float z = 0; z <= length + 1; z += 100)
        points.push_back({Vec3(60 * std::sin(z / 300), 20 + 8 * std::sin(z / 170), z)});
    spline->SetPoints(std::move(points));
    return spline;
}

size_t Vertices(const GameObject& piece) {
    size_t n = 0;
    for (auto* g : piece.GetComponentsInChildren<SplineMesh>()) n += g->mesh()->vertices.size();
    return n;
}

// The walled road's four generators (surface, two edges, walls with their caps) over 2 km at
// one segment every 5 m; with argument 1 also their static colliders' shapes.
void BM_WalledRoad2km(benchmark::State& state) {
    Harness h;
    Spline* spline = Course(2000);
    GameObject* road = scenes::courses::AsphaltWallRoad(spline->transform(), {0, 1}, 400, -160);
    auto* walls = road->GetComponent<game::MPCTrackAsphaltWall>();
    auto& physics = PhysicsWorld::Current();
    physics.Flush();
    const bool colliders = state.range(0) != 0;
    for (auto _ : state) {
        walls->OnValidate();
        if (colliders) physics.Flush();
    }
    state.SetLabel(colliders ? "mesh and collider" : "mesh only");
    state.counters["vertices"] = static_cast<double>(Vertices(*road));
}
BENCHMARK(BM_WalledRoad2km)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One rebuild of a 200 m tube (two skins of 20 segments and 10 rings) with its banding; with
// argument 1 also the colliders' shapes.
void BM_TubeRebuild(benchmark::State& state) {
    Harness h;
    Spline* spline = Course(200);
    GameObject* tube = scenes::courses::TubeWithRings(spline->transform(), {0, 1}, 20, 10);
    auto* banding = tube->GetComponent<game::TrackTubeRingMeshModifier>();
    auto& physics = PhysicsWorld::Current();
    physics.Flush();
    const bool colliders = state.range(0) != 0;
    for (auto _ : state) {
        banding->OnValidate();
        if (colliders) physics.Flush();
    }
    state.SetLabel(colliders ? "mesh and collider" : "mesh only");
    state.counters["vertices"] = static_cast<double>(Vertices(*tube));
}
BENCHMARK(BM_TubeRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
