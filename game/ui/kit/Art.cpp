/*
 * Paints the interface's icons in code instead of loading them. There are two routes: Rasterise
 * averages samples of a hard-edged shape in -1..1 coordinates, while Drawn takes a painter that
 * works around a centre of 0.5 and softens its own edges through Edge. The icon functions paint on
 * first request and keep the sprite in a static, so later calls share it and a change made to it
 * shows everywhere.
 */
#include "game/ui/kit/Art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/Sprite.h"

namespace game::kit {

using engine::Color;

namespace {

// An S-curve from 0 to 1, flat at both ends: a quarter of the way gives about 0.16, halfway 0.5.
// The two edges must differ, since their distance is a divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of a shape by 4 x 4 samples per pixel; `inside` takes points in -1..1.
template <class Inside>
engine::SpritePtr Rasterise(const std::string& name, int n, Inside inside) {
    auto tex = std::make_shared<engine::Texture>(n, n);
    tex->name = name;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color sum(0, 0, 0, 0);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 x 4 subgrid: for n = 128 the first is
                    // 0.125 / 128 * 2 - 1, about -0.998.
                    float px = (x + (sx + 0.5f) / 4) / n * 2 - 1;
                    float py = (y + (sy + 0.5f) / 4) / n * 2 - 1;
                    Color c = inside(px, py);
                    // Colours are weighted by alpha so that transparent samples do not bleed their
                    // white into the edge.
                    sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                }
            // Dividing by the summed alpha undoes the weighting. With 4 of 16 samples opaque, the
            // pixel keeps the shape's full colour at alpha 0.25.
            Color out = sum.a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16)
                                  : Color(1, 1, 1, 0);
            tex->SetPixel(x, y, out);
        }
    tex->Apply();
    return engine::Sprite::Create(tex);
}

bool InStar(float x, float y, float outer, float inner) {
    // A five-pointed star, one point up: inside when the point is within the polygon.
    constexpr int kPoints = 10;
    float vx[kPoints], vy[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        float a = engine::math::Pi / 2 + i * engine::math::Pi / 5;
        float r = i % 2 ? inner : outer;
        vx[i] = std::cos(a) * r;
        // The tip reaches further from the centre than the lower points do, so the star is moved
        // down to sit nearer the middle.
        vy[i] = std::sin(a) * r - 0.06f;
    }
    // Even-odd test: each polygon edge crossed to the right of the point flips the result. The
    // first condition rejects horizontal edges, so the division that follows cannot be by zero.
    bool in = false;
    for (int i = 0, j = kPoints - 1; i < kPoints; j = i++)
        if ((vy[i] > y) != (vy[j] > y) &&
            x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])
            in = !in;
    return in;
}

}  // namespace
const engine::SpritePtr& StarSprite() {
    // White, so the grey and gold stars are tints of one picture; a soft darker rim.
    static engine::SpritePtr s = Rasterise("Star", 128, [](float x, float y) {
        if (!InStar(x, y, 0.98f, 0.42f)) return Color(1, 1, 1, 0);
        // Outside the smaller star but inside the larger one is the rim, so the larger must be
        // tested first.
        if (!InStar(x, y, 0.84f, 0.36f)) return Color(0.78f, 0.78f, 0.78f, 1);
        float light = 0.9f + 0.1f * y;
        return Color(light, light, light, 1);
    });
    return s;
}

const engine::SpritePtr& CoinSprite() {
    static engine::SpritePtr s = Rasterise("Coin", 96, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.97f) return Color(1, 1, 1, 0);
        if (r > 0.8f) return Color::Bytes(214, 148, 20);
        // Darkens a thin ring inside the rim, like a stamped line.
        float inner = r > 0.62f && r < 0.68f ? 0.8f : 1.0f;
        float light = (0.85f + 0.15f * y) * inner;
        return Color(1.0f * light, 0.82f * light, 0.25f * light, 1);
    });
    return s;
}

const engine::SpritePtr& GemSprite() {
    static engine::SpritePtr s = Rasterise("Gem", 96, [](float x, float y) {
        // A cut gem: a flat crown above, a point below.
        float ax = std::abs(x);
        // The half-width narrows from 0.95 at y = 0.25 to 0.59 at y = 0.7. The lower part is also
        // about 0.95 wide at 0.25 (1.15 * 0.826), so the outlines meet without a step.
        bool crown = y > 0.25f && y < 0.7f && ax < 0.95f - (y - 0.25f) * 0.8f;
        bool pavilion = y <= 0.25f && y > -0.9f && ax < (y + 0.9f) * 0.826f;
        if (!crown && !pavilion) return Color(1, 1, 1, 0);
        float facet = crown ? (ax < 0.3f ? 1.0f : 0.82f) : (x < 0 ? 0.7f : 0.9f);
        return Color(0.35f * facet, 0.85f * facet, 1.0f * facet, 1);
    });
    return s;
}

const engine::SpritePtr& GlowSprite() {
    static engine::SpritePtr s = Rasterise("Glow", 64, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        float a = 1 - Smooth(0.0f, 1.0f, r);
        // Squaring makes the falloff steeper: at half the radius the alpha is 0.25, not 0.5.
        return Color(1, 1, 1, a * a);
    });
    return s;
}

engine::SpritePtr ToSprite(const engine::TexturePtr& texture) {
    return engine::Sprite::Create(texture);
}

namespace {

engine::SpritePtr Drawn(int w, int h, const std::function<Color(float x, float y)>& paint) {
    return ToSprite(engine::Texture::Painted(w, h, paint));
}

// Turns a signed distance, negative inside, into coverage: 1 at -soft / 2, 0.5 on the outline and
// 0 at soft / 2. The soft width must not be zero.
float Edge(float d, float soft) {
    return engine::math::Clamp01(0.5f - d / soft);
}

}  // namespace

engine::SpritePtr RainbowSprite() {
    static engine::SpritePtr s =
        Drawn(256, 4, [](float x, float) { return Color::HSVToRGB(x, 1, 1); });
    return s;
}

engine::SpritePtr PaletteSprite() {
    static engine::SpritePtr s = Drawn(96, 96, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        Color out = Color::Clear();
        for (int i = 0; i < 6; ++i) {
            const float a = i * engine::math::Pi / 3 + 0.3f;
            // Neighbouring dab centres are 0.3 apart and each radius is 0.13, which leaves a gap
            // wider than the soft edges. No pixel belongs to two dabs, so stopping at the first
            // hit loses nothing.
            const float d = std::hypot(dx - 0.3f * std::cos(a), dy - 0.3f * std::sin(a)) - 0.13f;
            if (const float cover = Edge(d, 0.03f); cover > 0) {
                out = Color::HSVToRGB(i / 6.0f, 0.85f, 1);
                out.a = cover;
                break;
            }
        }
        // Pixels no dab covers get the white centre dot, or white at zero alpha beyond it.
        if (out.a == 0) out = Color(1, 1, 1, Edge(std::hypot(dx, dy) - 0.1f, 0.03f));
        return out;
    });
    return s;
}

engine::SpritePtr WheelIconSprite() {
    static engine::SpritePtr s = Drawn(128, 128, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy);
        const float tyre = Edge(std::fabs(r - 0.42f) - 0.07f, 0.01f);
        const float lip = Edge(std::fabs(r - 0.32f) - 0.025f, 0.01f);
        const float hub = Edge(r - 0.09f, 0.01f);
        const float a = std::atan2(dy, dx);
        // The sine is zero every 72 degrees, which gives five spokes. Multiplying by r keeps their
        // width nearly even from hub to lip instead of fanning out, and the cut at 0.33 ends them
        // within the lip.
        const float spoke =
            Edge(std::fabs(std::sin(a * 2.5f)) * r - 0.03f, 0.01f) * (r < 0.33f ? 1.0f : 0.0f);
        const float white = std::max({lip, hub, spoke});
        if (white > 0) return Color(1, 1, 1, white);
        return Color(0.55f, 0.6f, 0.7f, tyre);
    });
    return s;
}

engine::SpritePtr ArrowSprite(bool up) {
    static std::map<bool, engine::SpritePtr> cache;
    // A missing key creates a null entry, filled below, so each direction is painted once.
    auto& s = cache[up];
    if (!s)
        s = Drawn(64, 64, [up](float x, float y) {
            // Mirroring the height lets one chevron formula serve both directions.
            const float v = up ? y : 1 - y;
            // A chevron: two strokes meeting at the top centre.
            const float d = std::fabs(v - (0.72f - std::fabs(x - 0.5f) * 0.9f)) - 0.07f;
            return Color(1, 1, 1, Edge(d, 0.03f) * (std::fabs(x - 0.5f) < 0.34f ? 1.0f : 0.0f));
        });
    return s;
}

engine::SpritePtr CheckerSprite() {
    static engine::SpritePtr s = Drawn(64, 64, [](float x, float y) {
        // Eight squares a side, dark where column plus row is odd: (0.3, 0.1) falls in column 2,
        // row 0, and is light.
        const bool dark = (static_cast<int>(x * 8) + static_cast<int>(y * 8)) & 1;
        return dark ? Color::Bytes(70, 78, 100) : Color::Bytes(96, 104, 128);
    });
    return s;
}

engine::SpritePtr CashSprite() {
    static engine::SpritePtr s = Drawn(64, 40, [](float x, float y) {
        // Distances past the note's edges, negative inside; the larger of the two decides
        // coverage.
        const float dx = std::fabs(x - 0.5f) - 0.42f, dy = std::fabs(y - 0.5f) - 0.36f;
        const float body = Edge(std::max(dx, dy), 0.04f);
        // An "S" made of two arcs and a bar through it.
        const float cx = (x - 0.5f) * 1.6f, cy = y - 0.5f;
        const float top = std::fabs(std::hypot(cx, cy - 0.11f) - 0.11f);
        const float bottom = std::fabs(std::hypot(cx, cy + 0.11f) - 0.11f);
        // A distance of 1 is far beyond the stroke, so it erases the upper ring's right half and
        // the lower ring's left half, leaving the S.
        const float sLine =
            std::min(cy > 0 && cx > 0.03f ? 1.0f : top, cy < 0 && cx < -0.03f ? 1.0f : bottom);
        const float bar = std::fabs(cx) < 0.025f && std::fabs(cy) < 0.3f ? 0.0f : 1.0f;
        const float mark = std::max(Edge(sLine - 0.035f, 0.02f), 1 - bar);
        if (body <= 0) return Color::Clear();
        return Color::Lerp(Color::Bytes(60, 170, 80), Color::White(), mark * 0.95f) *
               Color(1, 1, 1, body);
    });
    return s;
}

}  // namespace game::kit
