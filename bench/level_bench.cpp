/*
 * Measures reading the level files and, separately, turning one level into live objects. The build
 * benchmark takes a mode and an index, loads that mode's files untimed, and makes a template that
 * each pass instantiates. One build benchmark per level is registered during static
 * initialisation, before the run starts.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace {

using namespace engine;

std::string Folder() {
    return engine::Application::ContentFile("levels");
}

// Reading and checking every shipped level file.
void BM_LoadAllLevelFiles(benchmark::State& state) {
    for (auto _ : state) {
        auto tracks = game::LevelLoader::LoadMode(Folder(), game::GameMode::Track);
        auto ramps = game::LevelLoader::LoadMode(Folder(), game::GameMode::FallBreak);
        benchmark::DoNotOptimize(tracks.size() + ramps.size());
    }
}
BENCHMARK(BM_LoadAllLevelFiles)->Unit(benchmark::kMillisecond);

// Building one level's template with meshes, materials and colliders, and the first frame
// after it (the generators' rebuild and the colliders' shapes), in milliseconds.
void BM_BuildLevel(benchmark::State& state, game::GameMode mode, int index) {
    auto results = game::LevelLoader::LoadMode(Folder(), mode);
    // A missing or unreadable level is reported as an error for this benchmark alone, and the
    // others still run.
    if (index >= int(results.size()) || !results[size_t(index)].ok()) {
        state.SkipWithError("level not found");
        return;
    }
    auto level = std::make_shared<game::LevelDefinition>(*results[size_t(index)].level);
    Prefab prefab = scenes::level::LevelTemplate(level);
    Harness h;
    for (auto _ : state) {
        GameObject* root = Instantiate(prefab);
        h.Frame(0.02);
        // Teardown is not timed. The frame after it runs while the clock is stopped, so work left
        // by the destruction does not land in the next pass.
        state.PauseTiming();
        DestroyImmediate(root);
        h.Frame(0.02);
        state.ResumeTiming();
    }
}

// The constant exists only to run this lambda at start-up. Names count from 1 and indices from 0,
// so track_15 builds index 14.
const int kRegistered = [] {
    for (int i = 0; i < 15; ++i)
        benchmark::RegisterBenchmark(("BM_BuildLevel/track_" + std::to_string(i + 1)).c_str(),
                                     BM_BuildLevel, game::GameMode::Track, i)
            ->Unit(benchmark::kMillisecond);
    for (int i = 0; i < 5; ++i)
        benchmark::RegisterBenchmark(("BM_BuildLevel/ramp_" + std::to_string(i + 1)).c_str(),
                                     BM_BuildLevel, game::GameMode::FallBreak, i)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
