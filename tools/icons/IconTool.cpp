// Renders the application icon from one of the game's cars, through SDL's offscreen driver:
// the car in a three-quarter view on a rounded square, written as PNG in the usual sizes.
//
//     build/tools/icons/velkaro_icons OUTPUT_FOLDER [CAR_ID]      (default: Camacho)
//
// The icons in desktop/icons/ are made with it (see desktop/README.md).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarFactory.h"

namespace {

using namespace engine;

// Twice the largest entry in kSizes, so at this frame size a 512 px icon averages 2x2 rendered
// pixels per output pixel and a 16 px one 64x64.
constexpr int kRender = 1024;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Channels run from 0 to 1; WriteIcon also uses one as a running sum, where they go beyond 1.
struct Rgba {
    float r, g, b, a;
};

// The rendered frame as floats, top row first.
std::vector<Rgba> ReadPixels(const std::string& png, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    // RGBA32 fixes the bytes in memory as R, G, B, A on any byte order, which the 4 * x indexing
    // below relies on whatever format the PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = s->w;
    h = s->h;
    std::vector<Rgba> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond 4 * w.
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        // The frame's own alpha is dropped for 1; the icon's transparency comes from RoundedSquare
        // alone.
        for (int x = 0; x < w; ++x)
            out[y * w + x] = {row[4 * x] / 255.0f, row[4 * x + 1] / 255.0f, row[4 * x + 2] / 255.0f,
                              1};
    }
    SDL_FreeSurface(s);
    return out;
}

// Coverage of a rounded square (corner radius 22% of the side) at a pixel, 4x4 samples.
float RoundedSquare(int x, int y, int size) {
    const float r = 0.22f * size, inset = 0.02f * size;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
            float lo = inset + r, hi = size - inset - r;
            // The nearest point of the inner square that the corner arcs are centred on. Along a
            // straight side one of dx, dy is 0; in a corner both count. For size 100, r is 22 and
            // lo is 24: a sample at (10, 10) gives 14² + 14² = 392, within 484, while (5, 5) gives
            // 722 and falls outside.
            float cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
            float dx = px - cx, dy = py - cy;
            if (px >= inset && px <= size - inset && py >= inset && py <= size - inset &&
                dx * dx + dy * dy <= r * r)
                ++inside;
        }
    return inside / 16.0f;
}

bool WriteIcon(const std::vector<Rgba>& src, int w, int h, int size, const std::string& path) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    // Area average of the square crop: every output pixel covers a block of the frame.
    int side = std::min(w, h), ox = (w - side) / 2, oy = (h - side) / 2;
    float scale = static_cast<float>(side) / size;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < size; ++x) {
            // One pixel's end is computed just like the next one's start, so blocks neither
            // overlap nor leave gaps even when scale is fractional. From 1024 to 48 it is about
            // 21.33: pixel 0 takes columns 0 to 20, pixel 1 takes 21 to 41.
            int x0 = ox + static_cast<int>(x * scale), x1 = ox + static_cast<int>((x + 1) * scale);
            int y0 = oy + static_cast<int>(y * scale), y1 = oy + static_cast<int>((y + 1) * scale);
            Rgba sum{0, 0, 0, 0};
            int n = 0;
            // The max keeps at least one source row and column when the icon is larger than the
            // crop, so n is never 0 in the divisions below.
            for (int yy = y0; yy < std::max(y1, y0 + 1); ++yy)
                for (int xx = x0; xx < std::max(x1, x0 + 1); ++xx) {
                    const Rgba& p = src[yy * w + xx];
                    sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
                }
            // Coverage goes into alpha only and the colour is not multiplied by it, since PNG
            // stores straight alpha.
            float a = RoundedSquare(x, y, size);
            auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            row[4 * x] = byte(sum.r / n);
            row[4 * x + 1] = byte(sum.g / n);
            row[4 * x + 2] = byte(sum.b / n);
            row[4 * x + 3] = byte(a);
        }
    }
    bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    SDL_FreeSurface(out);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velkaro_icons OUTPUT_FOLDER [CAR_ID]\n");
        return 2;
    }
    std::string folder = argv[1];
    // Has to come before platform.Init, as SDL picks its video driver on initialising; the final 0
    // keeps a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    Engine engine;
    Platform platform;
    PlatformOptions options;
    options.width = options.height = kRender;
    if (!platform.Init(options)) return 1;
    platform.KeepFrames(true);  // the shot is read after the frame is shown

    const game::CarCatalog& catalog = game::CarCatalog::Game();
    const game::CarEntry* car = &catalog.cars.front();
    // Later matches override earlier ones: first catalogue entry, then Camacho, then CAR_ID. An
    // unknown CAR_ID therefore silently leaves Camacho.
    for (const game::CarEntry& c : catalog.cars)
        if (c.id == "Camacho") car = &c;  // the orange muscle car, bold at any size
    if (argc > 2)
        for (const game::CarEntry& c : catalog.cars)
            if (c.id == argv[2]) car = &c;

    RenderSettings::Reset();
    // The whole car, wheels and all, resting on an unseen floor.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    floor->transform().SetLocalScale(Vec3(40, 1, 40));
    floor->AddComponent<BoxCollider>();
    SpawnOptions still;
    still.registerAsPlayer = false;
    still.controllable = false;
    still.engineRunning = false;
    scenes::SpawnCar(*car, Vec3(0, 0.05f, 0), math::Euler(0, 35, 0), still);

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.25f;
    sun->transform().SetRotation(math::Euler(40, 150, 0));

    GameObject* eye = GameObject::Create("IconCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Bytes(38, 112, 214);
    camera->fieldOfView = 24;
    // Camera distance and height scale with the car's length, so long and short cars fill the
    // frame alike. A length of 4 puts the eye at y 2.48, z 10.8.
    float length = car->look.length;
    eye->transform().SetPosition(Vec3(0, length * 0.62f, length * 2.7f));
    eye->transform().LookAt(Vec3(0.07f * length, car->look.height * 0.4f, 0));

    // 90 steps of 1/60 s make 1.5 simulated seconds; the screenshot below shows the state after
    // the last one.
    for (int i = 0; i < 90; ++i) {  // let the suspension settle
        engine.Frame(1.0 / 60);
        platform.Present();
    }
    std::string frame = folder + "/frame.png";
    if (!platform.SaveScreenshot(frame)) return 1;
    platform.Shutdown();
    engine.Shutdown();

    int w = 0, h = 0;
    std::vector<Rgba> pixels = ReadPixels(frame, w, h);
    // Removed before the empty check, so the intermediate frame is not left among the icons even
    // when it can't be read.
    std::remove(frame.c_str());
    if (pixels.empty()) return 1;
    for (int size : kSizes)
        if (!WriteIcon(pixels, w, h, size, folder + "/" + std::to_string(size) + ".png")) return 1;
    std::printf("velkaro_icons: %s drawn in %zu sizes into %s\n", car->id.c_str(),
                std::size(kSizes), folder.c_str());
    return 0;
}
