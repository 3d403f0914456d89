/*
 * Builds the materials for the sky and the sea, with the noise textures they sample. Hashed
 * lattice values are blended into wrapping noise and summed over octaves; the clouds use that sum
 * as grey cover, the ripples use its slopes as normals. Both textures are made on first use and
 * then shared, while a call for a material returns a new one.
 */
#include "engine/render/SkyLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Repeatable pseudo-random value in [0, 1] for a lattice point: the hash's low 16 bits over 65535.
// Unsigned arithmetic lets the products wrap harmlessly.
float Lattice(int x, int y, int period, int octave) {
    // C++ remainders keep the sign, hence the second step: with period 4, x = -1 gives -1, then 3,
    // and x = 4 gives 0. That makes opposite edges meet.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t n =
        uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(octave) * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return float((n ^ (n >> 16)) & 0xffff) / 65535.0f;
}

// Value noise that wraps every `period` cells, smoothly interpolated.
float TileNoise(float u, float v, int period, int octave) {
    float x = u * float(period), y = v * float(period);
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // Smoothstep flattens the slope to zero at cell borders, so the lattice does not show as
    // creases.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(ix, iy, period, octave), b = Lattice(ix + 1, iy, period, octave);
    float c = Lattice(ix, iy + 1, period, octave), d = Lattice(ix + 1, iy + 1, period, octave);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal sum in [0, 1] that tiles over the unit square.
float TileFbm(float u, float v, int basePeriod, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    // Doubling keeps the period whole, so each octave still tiles. Pass at least one octave, or
    // the final division is 0 / 0.
    for (int o = 0; o < octaves; ++o, period *= 2, amp *= 0.5f) {
        sum += amp * TileNoise(u, v, period, o);
        norm += amp;
    }
    return sum / norm;
}

// The table below fills these fields by position, so reordering them silently changes the looks.
struct Look {
    const char* name;
    Color top, horizon, haze, sun, cloud;
    float sunSize, stars, clouds, moon, fog;
};

// Indexed by look number. A row fewer than kSkyLooks would leave a null name for CreateSkyMaterial
// to copy.
const Look kLooks[kSkyLooks] = {
    {"Sky Day", Color(0.13f, 0.38f, 0.82f), Color(0.64f, 0.82f, 0.97f), Color(0.70f, 0.84f, 0.95f),
     Color(1.0f, 0.95f, 0.82f), Color(1.0f, 1.0f, 1.0f), 0.03f, 0, 0.42f, 0, 0.00052f},
    {"Sky Sunset", Color(0.16f, 0.14f, 0.40f), Color(0.99f, 0.55f, 0.30f),
     Color(0.85f, 0.50f, 0.40f), Color(1.0f, 0.68f, 0.36f), Color(0.98f, 0.62f, 0.58f), 0.05f, 0,
     0.38f, 0, 0.00058f},
    {"Sky Night", Color(0.01f, 0.02f, 0.07f), Color(0.08f, 0.13f, 0.27f),
     Color(0.07f, 0.11f, 0.22f), Color(0.86f, 0.9f, 1.0f), Color(0.20f, 0.24f, 0.36f), 0.03f, 1,
     0.22f, 1, 0.00062f},
    {"Sky Overcast", Color(0.47f, 0.51f, 0.57f), Color(0.75f, 0.77f, 0.79f),
     Color(0.72f, 0.74f, 0.76f), Color(0.95f, 0.95f, 0.92f), Color(0.86f, 0.87f, 0.89f), 0.02f, 0,
     0.8f, 0, 0.0008f},
};

}  // namespace

TexturePtr CloudTexture() {
    static TexturePtr t = [] {
        constexpr int kSize = 256;
        auto tex = Texture::Painted(kSize, kSize, [](float u, float v) {
            float n = TileFbm(u, v, 4, 5);
            // Maps 0.25 to 0, 0.525 to 0.5 and 0.8 to 1; values beyond are cut off.
            n = std::clamp((n - 0.25f) / 0.55f, 0.0f, 1.0f);  // widen the contrast
            return Color(n, n, n, 1);
        });
        tex->name = "clouds";
        tex->wrapMode = WrapMode::Repeat;
        return tex;
    }();
    return t;
}

TexturePtr RippleTexture() {
    static TexturePtr t = [] {
        constexpr int kSize = 128;
        std::vector<float> height(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                height[size_t(y * kSize + x)] =
                    TileFbm((x + 0.5f) / kSize, (y + 0.5f) / kSize, 8, 3);
        // Wraps neighbours across the border (-1 reads 127, 128 reads 0), so the normals tile as
        // the heights do.
        auto at = [&](int x, int y) {
            return height[size_t(((y + kSize) % kSize) * kSize + (x + kSize) % kSize)];
        };
        auto tex = std::make_shared<Texture>(kSize, kSize);
        tex->name = "ripples";
        tex->wrapMode = WrapMode::Repeat;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Central differences; the factor 6 sets how steep the ripples look.
                float dx = (at(x + 1, y) - at(x - 1, y)) * 6,
                      dy = (at(x, y + 1) - at(x, y - 1)) * 6;
                // The normal is (-dx, -dy, 1) / len, packed from [-1, 1] into [0, 1]; flat water
                // becomes (0.5, 0.5, 1).
                float len = std::sqrt(dx * dx + dy * dy + 1);
                tex->SetPixel(
                    x, y, Color(0.5f - 0.5f * dx / len, 0.5f - 0.5f * dy / len, 0.5f + 0.5f / len));
            }
        tex->Apply();
        return tex;
    }();
    return t;
}

MaterialPtr CreateSkyMaterial(int look) {
    // Out-of-range looks take the nearest one: -1 gives day, 9 gives overcast.
    const Look& l = kLooks[std::clamp(look, 0, kSkyLooks - 1)];
    auto m = std::make_shared<Material>("Sky");
    m->name = l.name;
    m->SetColor("_SkyTopColor", l.top);
    m->SetColor("_SkyHorizonColor", l.horizon);
    m->SetColor("_GroundColor", l.haze);
    m->SetColor("_SunColor", l.sun);
    m->SetColor("_CloudColor", l.cloud);
    m->SetFloat("_SunSize", l.sunSize);
    m->SetFloat("_Stars", l.stars);
    m->SetFloat("_Clouds", l.clouds);
    m->SetFloat("_Moon", l.moon);
    m->SetFloat("_SunFromLight", 1);
    m->SetFloat("_FogDensity", l.fog);
    m->SetTexture("_CloudTex", CloudTexture());
    // Where no light is in the scene.
    m->SetVector("_SunDirection", Vec4(0.3f, 0.6f, 0.75f, 0));
    m->SetFloat("_Exposure", 1);
    m->SetFloat("_Rotation", 0);
    return m;
}

MaterialPtr CreateOceanMaterial(const Color& color) {
    auto m = std::make_shared<Material>("Ocean");
    m->name = "Ocean";
    m->SetColor("_Color", color);
    m->SetTexture("_RippleTex", RippleTexture());
    return m;
}

}  // namespace engine
