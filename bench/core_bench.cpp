/*
 * Times one harness frame over ten thousand components whose update is a single addition, so the
 * loop's own cost dominates.
 */
#include <benchmark/benchmark.h>

#include "engine/core/TestHarness.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

// Frame loop cost with many live components; the per-component figure is the counter.
void BM_FrameLoop10kComponents(benchmark::State& state) {
    engine::Harness h;
    const int n = 10000;
    for (int i = 0; i < n; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    // Untimed, so work done only on the first frame stays out of the figure.
    h.Frame();
    for (auto _ : state) h.Frame();
    // An inverted rate is seconds per item: 2 ms a frame over 10000 components reads as 200 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
