// Interface frame costs: layout plus draw-list building for 300 elements, and ray casts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// 100 list rows of a sliced background, an icon and a label: 300 graphics.
struct Screen300 {
    Harness h;
    Screen300() {
        // Fixes the screen size, so the layout does not depend on a window.
        h.engine().System<UiSystem>().screenSizeOverride = {1280, 720};
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        for (int i = 0; i < 100; ++i) {
            GameObject* row = GameObject::Create("row", &root->transform());
            auto* rt = row->AddComponent<RectTransform>();
            // Five columns 250 apart and twenty rows 34 apart. Row 7 goes to (0, -296); at 240 x
            // 30 the rows keep gaps of 10 and 4.
            rt->anchoredPosition = {(i % 5) * 250.0f - 500, (i / 5) * 34.0f - 330};
            rt->sizeDelta = {240, 30};
            auto* bg = row->AddComponent<Image>();
            bg->sprite = ProceduralSprites::RoundedRect();
            bg->type = Image::Type::Sliced;
            GameObject* icon = GameObject::Create("icon", &row->transform());
            auto* irt = icon->AddComponent<RectTransform>();
            irt->anchoredPosition = {-100, 0};
            irt->sizeDelta = {24, 24};
            icon->AddComponent<Image>()->sprite = ProceduralSprites::Circle();
            GameObject* label = GameObject::Create("label", &row->transform());
            label->AddComponent<RectTransform>()->Stretch(30, 0, 0, 0);
            auto* t = label->AddComponent<Text>();
            // The number makes every label's text different, and the string mixes Chinese
            // characters with digits.
            t->text = "轨道 " + std::to_string(i + 1);
            t->fontSize = 18;
        }
        // Runs one whole frame here, so the benchmarks start from a screen that has already been
        // through the engine once.
        h.Frame();
    }
};

void BM_UiBuild300(benchmark::State& state) {
    Screen300 s;
    UiSystem& ui = s.h.engine().System<UiSystem>();
    for (auto _ : state) {
        // Called directly instead of through a frame, which keeps the other systems out of the
        // figure.
        ui.Build();
        benchmark::DoNotOptimize(ui.drawList().commands.data());
    }
    state.counters["graphics"] = ui.drawnGraphics();
    state.counters["commands"] = static_cast<double>(ui.drawList().commands.size());
}
BENCHMARK(BM_UiBuild300)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast300(benchmark::State& state) {
    Screen300 s;
    UiSystem& ui = s.h.engine().System<UiSystem>();
    // Nothing moves during the loop, so one layout serves all the rays.
    ui.Layout();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer across the middle of the screen so that rays meet different elements
        // and gaps. It climbs from 7.3 to about 1284.8, the first value past 1280, then restarts
        // at 0.
        x = x > 1280 ? 0 : x + 7.3f;
        benchmark::DoNotOptimize(ui.Raycast({x, 360}));
    }
}
BENCHMARK(BM_UiRaycast300)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void BM_UiLayout300(benchmark::State& state) {
    Screen300 s;
    UiSystem& ui = s.h.engine().System<UiSystem>();
    for (auto _ : state) {
        // No element changes between passes, so this times laying out a screen that has already
        // settled.
        ui.Layout();
        benchmark::DoNotOptimize(ui.elements().data());
    }
}
BENCHMARK(BM_UiLayout300)->Unit(benchmark::kMicrosecond);
}  // namespace
