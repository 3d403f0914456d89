// Whole scenes at 1280x720 through SDL's offscreen driver, the way the game runs them: one
// engine frame plus the present, with the driver's queue drained at the end of each frame so
// the figure is the picture's full cost. The render device is wrapped in a stopwatch, so the
// counters also tell how much of a frame is spent outside the GL driver (our own code).
//
// Software GL (Mesa llvmpipe) rasterises on worker threads; the bench holds them to four
// (LP_NUM_THREADS) unless the caller set another number, as the machine is shared.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// CPU time of every thread of the process: the driver's rasteriser threads included, and far
// steadier than the wall clock on a shared machine.
double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Forwards every call to the real device and adds up the time spent inside it.
class TimedDevice : public RenderDevice {
  public:
    explicit TimedDevice(RenderDevice& inner) : inner_(inner) {}
    double seconds = 0;

    bool isNull() const override { return inner_.isNull(); }
    void BeginFrame(int w, int h, float s, int msaa) override {
        Time t(*this);
        inner_.BeginFrame(w, h, s, msaa);
        stats = inner_.stats;
    }
    void SetTarget(RenderTexture* target, const Rect& r) override {
        Time t(*this);
        inner_.SetTarget(target, r);
    }
    void Clear(bool c, bool d, const Color& col) override {
        Time t(*this);
        inner_.Clear(c, d, col);
    }
    void DrawMesh(const Mesh& m, int s, const Material& mat, const PropertySet& p,
                  const Mat4& model, const ViewUniforms& v) override {
        Time t(*this);
        inner_.DrawMesh(m, s, mat, p, model, v);
    }
    void DrawSky(const Material& m, const ViewUniforms& v) override {
        Time t(*this);
        inner_.DrawSky(m, v);
    }
    void DrawParticles(const std::vector<ParticleVertex>& q, const Texture* tex, bool add,
                       const ViewUniforms& v) override {
        Time t(*this);
        inner_.DrawParticles(q, tex, add, v);
    }
    bool BeginShadowPass(int size) override {
        Time t(*this);
        return inner_.BeginShadowPass(size);
    }
    void DrawShadowCaster(const Mesh& m, const Mat4& model, const Mat4& lvp) override {
        Time t(*this);
        inner_.DrawShadowCaster(m, model, lvp);
    }
    void EndShadowPass() override {
        Time t(*this);
        inner_.EndShadowPass();
    }
    void DrawUi(const UiDrawList& list) override {
        Time t(*this);
        inner_.DrawUi(list);
    }
    bool KeepBackdrop(uint64_t key) override {
        Time t(*this);
        return inner_.KeepBackdrop(key);
    }
    bool DrawKeptBackdrop(uint64_t key) override {
        Time t(*this);
        return inner_.DrawKeptBackdrop(key);
    }
    void Blit(const Texture& src, RenderTexture* dest, const Material* m) override {
        Time t(*this);
        inner_.Blit(src, dest, m);
    }
    bool ReadPixels(RenderTexture* src, const Rect& r, std::vector<uint8_t>& out) override {
        Time t(*this);
        return inner_.ReadPixels(src, r, out);
    }
    void SetKeepFrames(bool keep) override { inner_.SetKeepFrames(keep); }
    void EndFrame() override {
        Time t(*this);
        inner_.EndFrame();
        stats = inner_.stats;
    }

  private:
    struct Time {
        TimedDevice& d;
        Clock::time_point start = Clock::now();
        explicit Time(TimedDevice& dev) : d(dev) {}
        ~Time() { d.seconds += std::chrono::duration<double>(Clock::now() - start).count(); }
    };
    RenderDevice& inner_;
};

void BM_SceneFrame(benchmark::State& state, const std::string& scene, int quality) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Log::SetLevel(LogLevel::Error);
    {
        Engine engine;
        engine.headless = false;
        Application::isHeadless = false;
        Platform platform;
        PlatformOptions o;
        o.width = 1280, o.height = 720;
        if (!platform.Init(o)) {
            state.SkipWithError("no GL context through the offscreen driver");
            return;
        }
        TimedDevice timed(*platform.device());
        engine.InstallSystem(std::make_unique<RenderSystem>(&timed));
        engine.System<UiSystem>().SetSink(&engine.System<RenderSystem>());
        scenes::RegisterAll(engine.scenes());
        int index = engine.scenes().IndexOf(scene);
        if (index < 0) {
            state.SkipWithError(("no scene " + scene).c_str());
            platform.Shutdown();
            return;
        }
        engine.scenes().LoadNow(index);
        // A set level wins over whatever the scene chose; -1 keeps the scene's own choice.
        auto frame = [&] {
            if (quality >= 0) QualitySettings::SetQualityLevel(quality);
            engine.Frame(0.016);
            Clock::time_point t = Clock::now();
            platform.Present();
            glFinish();
            timed.seconds += std::chrono::duration<double>(Clock::now() - t).count();
        };
        // Past the opening animations (the menu's loading cover lifts after 2.5 s) and the
        // driver's first shader compiles.
        for (int i = 0; i < 200; ++i) frame();
        timed.seconds = 0;
        double total = 0;
        long long frames = 0;
        double cpu0 = ProcessSeconds();
        for (auto _ : state) {
            Clock::time_point t = Clock::now();
            frame();
            total += std::chrono::duration<double>(Clock::now() - t).count();
            ++frames;
        }
        state.counters["ms_per_frame"] = total * 1000 / double(frames);
        state.counters["cpu_ms_per_frame"] = (ProcessSeconds() - cpu0) * 1000 / double(frames);
        state.counters["share_outside_gl"] = total > 0 ? 1 - timed.seconds / total : 0;
        state.counters["drawCalls"] = timed.stats.drawCalls;
        state.counters["quality"] = QualitySettings::GetQualityLevel();
        platform.Shutdown();
        engine.Shutdown();
    }
    Application::isHeadless = true;
}

// Quality -1: the level the game picks on its own (the menu reads the profile; the showcase
// scenes keep the engine's start-up level).
#define VELKARO_SCENE(name)                                              \
    BENCHMARK_CAPTURE(BM_SceneFrame, name, std::string(#name), -1)       \
        ->Unit(benchmark::kMillisecond)                                  \
        ->Iterations(60);                                                \
    BENCHMARK_CAPTURE(BM_SceneFrame, name##_low, std::string(#name), 0)  \
        ->Unit(benchmark::kMillisecond)                                  \
        ->Iterations(60);                                                \
    BENCHMARK_CAPTURE(BM_SceneFrame, name##_high, std::string(#name), 2) \
        ->Unit(benchmark::kMillisecond)                                  \
        ->Iterations(60)

VELKARO_SCENE(menu);
VELKARO_SCENE(garage);
VELKARO_SCENE(gallery);
VELKARO_SCENE(sandbox);
VELKARO_SCENE(courses);
VELKARO_SCENE(play);

}  // namespace
