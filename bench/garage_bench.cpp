// The garage: building the whole roster (17 preview cars with their models, tiles and screen)
// and one car's model alone, headless.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/menu/GarageScreen.h"

namespace {

using namespace engine;

// Loaded on the first call and then shared. Both benchmarks fetch it before their timed loop, so
// reading the two files is not measured.
const game::CarCatalog& Catalog() {
    static game::CarCatalog cat = game::CarCatalog::Load(
        Application::ContentFile("cars.json"), Application::ContentFile("cars.stats.json"));
    return cat;
}

void BM_GarageRosterBuild(benchmark::State& state) {
    const auto& cat = Catalog();
    for (auto _ : state) {
        // A new harness for each pass keeps the cars of one build out of the next; its own set-up
        // and teardown are therefore part of the time.
        Harness h;
        h.world().BeginBatch();
        scenes::BuildGarage(cat, {.thumbnails = false});
        h.world().EndBatch();
        h.Frame();
    }
    state.SetLabel(std::to_string(cat.size()) + " cars");
}
BENCHMARK(BM_GarageRosterBuild)->Unit(benchmark::kMillisecond);

void BM_CarModelBuild(benchmark::State& state) {
    const auto& cat = Catalog();
    Harness h;
    size_t i = 0;
    for (auto _ : state) {
        GameObject* root = GameObject::Create("car");
        // Takes the cars in turn, so the result averages over the roster: with 17 cars, pass 17 is
        // back at index 0.
        scenes::BuildCarModel(*root, cat.cars[i++ % cat.size()]);
        DestroyImmediate(root);
    }
}
BENCHMARK(BM_CarModelBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
