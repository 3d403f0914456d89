/*
 * Computes interface artwork pixel by pixel instead of loading image files. The backdrop, spinner
 * and banner each pass a drawing lambda to Shared, which returns the living sprite or draws a new
 * one. Their static caches are weak, so a sprite goes once its last user lets go of it.
 * SolidSprite stays outside this and makes a new sprite per call, as its colour varies.
 */
#include "scenes/shared/CoverArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/Math.h"

namespace scenes {
namespace {

using engine::Color;

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside them. Smooth(0.66, 0.72, 0.69) has t
// = 0.5 and gives 0.25 * 2 = 0.5. The edges must differ, because their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = engine::math::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// The cover's sprites are drawn pixel by pixel, so each is made once and shared while any
// screen still shows it.
template <class Make>
engine::SpritePtr Shared(std::weak_ptr<engine::Sprite>& cache, Make make) {
    if (engine::SpritePtr s = cache.lock()) return s;
    // `make` runs here and again whenever the texture is remade, so it must draw the same picture
    // each time and capture nothing that can go away.
    engine::SpritePtr s = make();
    // Once on the GPU the pixels are given back; a later reader gets them drawn again.
    s->texture->remake = [make](engine::Texture& t) { t.pixels() = make()->texture->pixels(); };
    cache = s;
    return s;
}

}  // namespace

engine::SpritePtr CoverBackdropSprite() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        const int w = 64, h = 256;
        auto tex = std::make_shared<engine::Texture>(w, h);
        tex->name = "CoverBackdrop";
        const Color bottom = Color::Bytes(18, 20, 48), top = Color::Bytes(70, 34, 110),
                    glow = Color::Bytes(255, 140, 60);
        for (int y = 0; y < h; ++y) {
            float t = y / float(h - 1);
            Color c = Color::Lerp(bottom, top, t);
            // A bell curve around t = 0.32: the glow is mixed in by 0.35 at its centre and by
            // about 0.13 at t = 0.40.
            float g = std::exp(-std::pow((t - 0.32f) / 0.08f, 2.0f)) * 0.35f;
            c = Color::Lerp(c, glow, g);
            for (int x = 0; x < w; ++x) tex->SetPixel(x, y, c);
        }
        tex->Apply();
        return engine::Sprite::Create(tex);
    });
}

engine::SpritePtr CoverSpinnerSprite() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        const int n = 128;
        auto tex = std::make_shared<engine::Texture>(n, n);
        tex->name = "CoverSpinner";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Fully opaque for radii from 0.72 to 0.90, with a soft edge on both sides.
                float ring = Smooth(0.66f, 0.72f, r) * (1 - Smooth(0.90f, 0.96f, r));
                // The angle's seam lies on the left, where alpha jumps between 0.15 and 1; that
                // jump is the spinner's head.
                float angle = std::atan2(dy, dx) / (2 * engine::math::Pi) + 0.5f;  // 0..1 around
                tex->SetPixel(x, y, Color(1, 1, 1, ring * (0.15f + 0.85f * angle)));
            }
        tex->Apply();
        return engine::Sprite::Create(tex);
    });
}

engine::SpritePtr TitleBannerSprite() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        const int w = 512, h = 128;
        auto tex = std::make_shared<engine::Texture>(w, h);
        tex->name = "TitleBanner";
        const Color left = Color::Bytes(255, 196, 0), right = Color::Bytes(255, 84, 32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A parallelogram leaning right, with soft edges.
                float fx = x + (y - h * 0.5f) * 0.35f;
                // The slant moves a row by at most 22.4 pixels, less than the 24 left clear at
                // each end, so the slanted ends are not cut off by the texture.
                float a = Smooth(24, 34, fx) * (1 - Smooth(w - 34.0f, w - 24.0f, fx)) *
                          Smooth(6, 12, float(y)) * (1 - Smooth(h - 12.0f, h - 6.0f, float(y)));
                Color c = Color::Lerp(left, right, x / float(w - 1));
                // Brightens the upper part by up to a quarter; the channels are capped at 1 below.
                float shine = 1 + 0.25f * Smooth(h * 0.55f, h * 0.9f, float(y));
                tex->SetPixel(x, y,
                              Color(std::min(1.0f, c.r * shine), std::min(1.0f, c.g * shine),
                                    std::min(1.0f, c.b * shine), a));
            }
        tex->Apply();
        return engine::Sprite::Create(tex);
    });
}

engine::SpritePtr SolidSprite(const engine::Color& color) {
    auto tex = std::make_shared<engine::Texture>(4, 4, color);
    tex->name = "Solid";
    tex->mipmaps = false;
    return engine::Sprite::Create(tex);
}

}  // namespace scenes
