// Building each level file of the play scene (its template instantiated with meshes and
// colliders, then one physics step so the colliders exist in the world), in milliseconds.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/TestHarness.h"
#include "scenes/play/PlayLevels.h"

namespace {

void BM_PlayLevelBuild(benchmark::State& state) {
    auto mode = static_cast<game::GameMode>(state.range(0));
    auto levels = scenes::play::FileLevels(mode);
    const engine::Prefab& level = levels[size_t(state.range(1))];
    state.SetLabel(level.name);
    engine::Harness h;
    for (auto _ : state) {
        engine::GameObject* root = engine::Instantiate(level);
        h.Frame(0.02);
        state.PauseTiming();
        engine::DestroyImmediate(root);
        h.Frame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayLevelBuild)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
