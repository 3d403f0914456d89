// One frame of 1,000 running tweens: half float tweens, half transform moves.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/TestHarness.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_TweenFrame1000(benchmark::State& state) {
    engine::Harness h;
    // Sized once and never grown: the tweens below keep references to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(500, 0.0f);
    // Endless loops keep the tweens running however many iterations the benchmark chooses; a
    // single pass would be over after 2 seconds of stepped time.
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < 500; ++i) {
        auto& t = engine::GameObject::Create("mover")->transform();
        engine::DOMove(t, {1, 2, 3}, 2.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1);
    }
    auto& system = engine::Tweens::System();
    // One step ahead of the loop keeps the work of a tween's first update out of the timing.
    system.Step(1 / 60.0f, 1 / 60.0f);
    for (auto _ : state) {
        system.Step(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenFrame1000)->Unit(benchmark::kMicrosecond);

void BM_TweenCreateAndFinish(benchmark::State& state) {
    engine::Harness h;
    float v = 0;
    auto& system = engine::Tweens::System();
    for (auto _ : state) {
        // With a duration of zero, the single step below already covers the whole tween.
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        system.Step(1 / 60.0f, 1 / 60.0f);
    }
}
BENCHMARK(BM_TweenCreateAndFinish);

}  // namespace
