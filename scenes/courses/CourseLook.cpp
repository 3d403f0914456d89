#include "scenes/courses/CourseLook.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace scenes::courses {
namespace {

using engine::Color;
using engine::MaterialPtr;
using engine::TexturePtr;

// A texture from a function of the pixel's centre in [0, 1]^2.
TexturePtr Paint(const char* name, int w, int h, const std::function<Color(float, float)>& f,
                 engine::WrapMode wrap = engine::WrapMode::Repeat,
                 engine::FilterMode filter = engine::FilterMode::Bilinear) {
    auto t = engine::Texture::Painted(w, h, f);
    t->name = name;
    t->wrapMode = wrap;
    t->filterMode = filter;
    return t;
}

float Hash(int x, int y) {
    uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>((n ^ (n >> 16)) & 0xffff) / 65535.0f;
}

Color Grey(float v) {
    return Color(v, v, v, 1);
}

MaterialPtr Course(const char* name) {
    auto m = std::make_shared<engine::Material>("Course");
    m->name = name;
    return m;
}

CourseLook Make() {
    CourseLook l;
    TexturePtr speckle = Paint("speckle", 64, 64, [](float u, float v) {
        return Grey(Hash(static_cast<int>(u * 64), static_cast<int>(v * 64)));
    });
    // Hard-edged patterns at enough pixels to stay crisp close up, and mipmapped so they
    // blend instead of shimmering far away.
    TexturePtr bands = Paint("bands", 4, 64, [](float, float v) { return Grey(v > 0.5f ? 1 : 0); });
    TexturePtr plates = Paint(
        "plates", 64, 64, [](float u, float v) { return Grey((u > 0.5f) == (v > 0.5f) ? 1 : 0); });
    TexturePtr chevrons = Paint("chevrons", 32, 32, [](float u, float v) {
        float c = std::fmod(v + std::abs(u - 0.5f), 0.5f);
        return Grey(c < 0.25f ? 1 : 0);
    });
    // Darker towards the ground: the walls' u is their height above the base, 0.07 a metre.
    // Roads stand at least 3 m over it, so the part beside the road shows nearly full colour.
    TexturePtr fade = Paint(
        "heightFade", 64, 1,
        [](float u, float) {
            float t = std::clamp(u / 0.35f, 0.0f, 1.0f);
            return Grey(0.2f + 0.32f * t * t * (3 - 2 * t));
        },
        engine::WrapMode::Clamp);
    // The asphalt: fine speckle (the mask's low fifth, between the two greys of colour A and
    // a fifth of the way to the paint of colour B) under the painted lines, the whole width
    // once across (16 m) and one 12 m repeat of the centre dash along. Each pixel is covered
    // by the paint in proportion, so the lines stay sharp without stair steps.
    TexturePtr asphaltPaint = Paint("asphaltPaint", 512, 128, [](float u, float v) {
        constexpr float kPixel = 16.0f / 512, kRow = 1.0f / 128;
        auto cover = [](float lo, float hi, float a, float b, float size) {
            return std::clamp((std::min(hi, b) - std::max(lo, a)) / size, 0.0f, 1.0f);
        };
        float m = (u - 0.5f) * 16;
        float m0 = m - kPixel / 2, m1 = m + kPixel / 2, v0 = v - kRow / 2, v1 = v + kRow / 2;
        float paint = cover(m0, m1, 6.2f, 6.45f, kPixel) + cover(m0, m1, -6.45f, -6.2f, kPixel) +
                      cover(m0, m1, -0.15f, 0.15f, kPixel) * cover(v0, v1, 0, 0.4f, kRow);
        paint = std::min(paint, 1.0f);
        // Grain a pixel wide over patches eight pixels wide.
        int x = static_cast<int>(u * 512), y = static_cast<int>(v * 128);
        float speckle = 0.65f * Hash(x, y) + 0.35f * Hash(x / 8 + 977, y / 4 + 131);
        return Grey(paint + (1 - paint) * 0.2f * speckle);
    });
    asphaltPaint->mipBias = -0.5f;
    // Tube texture: region A (v below 0.5) ringed, region B plain.
    TexturePtr tubeRegions = Paint(
        "tubeRegions", 4, 64,
        [](float, float v) {
            if (v < 0.5f) return Grey(std::fmod(v * 8, 1.0f) < 0.5f ? 0.2f : 0.55f);
            return Grey(0.55f);
        },
        engine::WrapMode::Clamp);
    l.metalNormal = Paint("treadPlate", 32, 32, [](float u, float v) {
        // Raised diagonal ribs: the normal leans away from each rib's centre line.
        float d = std::sin((u + v) * 2 * engine::math::Pi * 2);
        float dx = 0.5f + 0.35f * d, dy = 0.5f + 0.35f * d;
        return Color(dx, dy, 1, 1);
    });
    l.gutterMask = chevrons;

    l.asphalt = Course("Asphalt");
    l.paint = Color(0.9f, 0.9f, 0.87f);
    l.asphalt->SetTexture("_MaskTex", asphaltPaint);
    l.asphalt->SetVector("_MaskTex_ST", engine::Vec4(1, 1, 0, 0));
    l.asphalt->SetColor("_ColorA", Color(0.32f, 0.32f, 0.34f));
    l.asphalt->SetColor("_ColorB", l.paint);
    l.dots = Course("DotSurface");
    // Round dots with a soft rim a pixel wide, so their edges neither smear nor stair-step.
    TexturePtr dots = Paint("dots", 64, 64, [](float u, float v) {
        float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        return Grey(std::clamp((0.3f - d) * 64 + 0.5f, 0.0f, 1.0f));
    });
    // Without filtering along the view the far rows would melt into one colour.
    dots->mipBias = -0.75f;
    l.dots->SetTexture("_MaskTex", dots);
    l.dots->SetVector("_MaskTex_ST", engine::Vec4(5, 2, 0, 0));
    l.edge = Course("Edge");
    l.edge->SetColor("_ColorA", Color(0.85f, 0.1f, 0.1f));
    l.edge->SetColor("_ColorB", Color::White());
    l.edge->SetTexture("_MaskTex", bands);
    l.edge->SetVector("_MaskTex_ST", engine::Vec4(1, 2, 0, 0));
    l.wall = Course("Wall");
    l.wall->SetTexture("_MainTex", fade);
    l.wall->SetFloat("_AlbedoStrength", 1);
    l.cap = Course("WallCap");
    l.cap->SetFloat("_Shininess", 0.05f);
    // The course shader reads vertex red as its mask; the rainbow road shows its segment
    // colours through the lit standard shader, which multiplies by them.
    l.metal = std::make_shared<engine::Material>("Standard");
    l.metal->name = "MetalRainbow";
    l.metal->SetFloat("_Glossiness", 0.7f);
    l.tube = Course("Tube");
    l.tube->SetTexture("_MainTex", tubeRegions);
    l.tube->SetFloat("_AlbedoStrength", 1);
    l.tubeInner = std::make_shared<engine::Material>(*l.tube);
    l.tubeInner->name = "TubeInner";
    l.tubeInner->SetFloat("_Enclosed", 1);
    l.ring = Course("TubeRing");
    l.ring->SetColor("_SpecColor", Color(0.7f, 0.7f, 0.7f));
    l.bar = Course("Bar");
    l.bar->SetTexture("_MaskTex", bands);
    l.bar->SetVector("_MaskTex_ST", engine::Vec4(1, 3, 0, 0));
    l.gutter = Course("Gutter");
    l.platform = Course("MetalPlatform");
    l.platform->SetTexture("_MaskTex", plates);
    l.platform->SetVector("_MaskTex_ST", engine::Vec4(6, 6, 0, 0));
    l.targetTop = std::make_shared<engine::Material>("Standard");
    l.targetTop->name = "TargetTop";
    l.targetSide = Course("TargetSide");
    l.targetSide->SetTexture("_MainTex", plates);
    l.targetSide->SetFloat("_AlbedoStrength", 0.6f);
    l.arrow = Course("Arrow");
    l.arrow->SetTexture("_MaskTex", chevrons);
    l.arrow->SetTexture("_MainTex", speckle);
    l.marker = std::make_shared<engine::Material>("Standard");
    l.marker->name = "Marker";
    l.coping = std::make_shared<engine::Material>("Standard");
    l.coping->name = "WallCoping";
    l.coping->SetVector("_MainTex_ST", engine::Vec4(1, 1, 0, 0));
    l.coping->SetColor("_Color", Color(0.95f, 0.91f, 0.82f));
    l.coping->SetFloat("_Glossiness", 0.25f);
    return l;
}

}  // namespace

const CourseLook& Look() {
    static const CourseLook look = Make();
    return look;
}

}  // namespace scenes::courses
