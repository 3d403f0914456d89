// One rendered frame through SDL's offscreen driver: 200 meshes of 1,000 triangles each under
// a lit material with per-renderer colours, plus 300 interface quads.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// A grid of 1,000 triangles (25 x 20 quads).
MeshPtr Grid() {
    auto m = std::make_shared<Mesh>();
    const int cols = 25, rows = 20;
    // Both loops run to the count inclusive, because 25 x 20 quads need 26 x 21 = 546 corners.
    // Neighbouring quads share these vertices.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            m->vertices.push_back(Vec3(x / float(cols) - 0.5f, y / float(rows) - 0.5f, 0));
            m->uv[0].push_back(Vec2(x / float(cols), y / float(rows)));
        }
    std::vector<uint32_t> tris;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            uint32_t a = y * (cols + 1) + x;
            // One row holds cols + 1 = 26 vertices, so the first quad becomes (0, 26, 27) and (0,
            // 27, 1). That order is clockwise for a viewer on the negative z side, which is where
            // the camera stands.
            tris.insert(tris.end(), {a, a + cols + 1, a + cols + 2, a, a + cols + 2, a + 1});
        }
    m->SetTriangles(tris);
    m->RecalculateNormals();
    m->RecalculateTangents();
    m->RecalculateBounds();
    return m;
}

UiDrawList Interface(int elements, int width, int height) {
    UiDrawList list;
    list.width = width, list.height = height;
    UiDrawCommand cmd;
    for (int i = 0; i < elements; ++i) {
        // Twenty elements to a row: element 299 lands at x = 19 * 60 = 1140, y = 14 * 45 = 630.
        // Quads of 55 x 40 leave a gap of 5 each way, so none overlap.
        float x = float(i % 20) * 60, y = float(i / 20) * 45;
        uint32_t b = uint32_t(cmd.vertices.size());
        Color c(0.2f + 0.002f * i, 0.5f, 0.8f, 0.8f);
        cmd.vertices.push_back({{x, y}, {0, 0}, c});
        cmd.vertices.push_back({{x, y + 40}, {0, 1}, c});
        cmd.vertices.push_back({{x + 55, y + 40}, {1, 1}, c});
        cmd.vertices.push_back({{x + 55, y}, {1, 0}, c});
        cmd.indices.insert(cmd.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        // Each element is its own command, as the interface emits them; the renderer batches.
        list.commands.push_back(cmd);
        // The pushed command is a copy, so one scratch command serves for every element. Clearing
        // it brings b back to 0, which keeps the indices of each command relative to its own
        // vertices.
        cmd.vertices.clear();
        cmd.indices.clear();
    }
    return list;
}

void BM_RenderFrame(benchmark::State& state) {
    // The last argument 0 keeps a driver the caller has already set. It has to come before Init,
    // since SDL reads the variable when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Harness h;
    Platform platform;
    PlatformOptions o;
    if (!platform.Init(o)) {
        state.SkipWithError("no GL context through the offscreen driver");
        return;
    }
    QualitySettings::SetQualityLevel(int(state.range(0)));
    RenderSettings::Reset();
    RenderSettings::skybox = CreateSkyMaterial(0);
    GameObject::Create("sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(50, 30, 0));
    GameObject* c = GameObject::Create("cam");
    c->AddComponent<Camera>();
    c->transform().SetPosition(Vec3(0, 0, -22));
    MeshPtr grid = Grid();
    auto shared = std::make_shared<Material>("Standard");
    for (int i = 0; i < 200; ++i) {
        GameObject* g = GameObject::Create("m");
        // All 200 objects share one mesh and one material; only the property block and the
        // transform differ between them.
        g->AddComponent<MeshFilter>()->mesh = grid;
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        MaterialPropertyBlock b;
        // The hue runs from 0 to 199/200, stopping short of 1, which would be the same red as 0.
        b.SetColor("_Color", Color::HSVToRGB(i / 200.0f, 0.7f, 0.9f));
        r->SetPropertyBlock(b);
        // Centres the 20 x 10 layout on the camera axis and spreads it over depths 0 to 6. Object
        // 27 sits at (-2.5, -3.5, 6).
        g->transform().SetPosition(Vec3(float(i % 20) - 9.5f, float(i / 20) - 4.5f, float(i % 7)));
        g->transform().SetEulerAngles(Vec3(0, 20, 0));
    }
    // Built once and submitted again each frame, so the timed loop leaves out the cost of making
    // the list.
    UiDrawList ui = Interface(300, Screen::width, Screen::height);
    RenderSystem& rs = h.engine().System<RenderSystem>();
    // Warm up: the driver compiles its shader variants on first use.
    for (int i = 0; i < 3; ++i) {
        rs.DrawUi(ui);
        h.Frame();
    }
    for (auto _ : state) {
        rs.DrawUi(ui);
        h.Frame();
        platform.Present();
    }
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["triangles"] = rs.stats().triangles;
    platform.Shutdown();
}
// Argument: quality level (0 low, 2 high with shadows).
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
