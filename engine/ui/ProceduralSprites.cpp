#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Texture.h"

namespace engine::ProceduralSprites {

namespace {

// Fills a white texture whose alpha is `coverage(x, y)` at pixel centres.
std::shared_ptr<Sprite> Make(const char* name, int w, int h, Vec4 border,
                             const std::function<float(float, float)>& coverage) {
    auto tex = std::make_shared<Texture>(w, h, Color::Clear());
    tex->name = name;
    tex->mipmaps = false;
    // Drawn in code, so drawn again should anything read it after the GPU has it.
    tex->remake = [coverage](Texture& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                t.SetPixel(x, y,
                           Color(1, 1, 1, std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f)));
    };
    tex->remake(*tex);
    tex->Apply();
    return Sprite::Create(tex, {}, {0.5f, 0.5f}, border);
}

// Signed distance to a rounded box centred in a `size` square (negative inside).
float RoundedBoxDistance(float x, float y, float size, float radius) {
    float half = size * 0.5f;
    float qx = std::abs(x - half) - (half - radius);
    float qy = std::abs(y - half) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

constexpr int kBox = 64;
constexpr float kRadius = 18;

}  // namespace

const std::shared_ptr<Sprite>& RoundedRect() {
    static const auto s = Make("RoundedRect", kBox, kBox, Vec4(24), [](float x, float y) {
        return 0.5f - RoundedBoxDistance(x, y, kBox, kRadius);
    });
    return s;
}

const std::shared_ptr<Sprite>& RoundedFrame() {
    static const auto s = Make("RoundedFrame", kBox, kBox, Vec4(24), [](float x, float y) {
        float d = RoundedBoxDistance(x, y, kBox, kRadius);
        return std::min(0.5f - d, 0.5f + d + 3.0f);  // a 3-pixel stroke inside the edge
    });
    return s;
}

const std::shared_ptr<Sprite>& Circle() {
    static const auto s = Make("Circle", 128, 128, Vec4(0), [](float x, float y) {
        return 0.5f - (std::hypot(x - 64, y - 64) - 62);
    });
    return s;
}

const std::shared_ptr<Sprite>& Ring() {
    static const auto s = Make("Ring", 128, 128, Vec4(0), [](float x, float y) {
        float r = std::hypot(x - 64, y - 64);
        return std::min(0.5f - (r - 62), 0.5f + (r - 48));
    });
    return s;
}

const std::shared_ptr<Sprite>& SoftBand() {
    static const auto s = Make("SoftBand", 32, 4, Vec4(0), [](float x, float) {
        float t = (x - 16) / 16;
        return std::exp(-t * t * 4) * 0.85f;
    });
    return s;
}

}  // namespace engine::ProceduralSprites
