/*
 * Draws small level pictures pixel by pixel on the processor, with no camera or level file.
 * Colours come from the hue offset and the picture's position, bends from the position and the
 * seed, so the same arguments give the same pictures on each run. Each pixel starts as sky and is
 * then overpainted by hill and road.
 */
#include "scenes/menu/LevelThumbnails.h"

#include <cmath>
#include <string>

#include "engine/math/Math.h"

namespace scenes::menu {

using engine::Color;

namespace {

// Wraps the hue first, so 1.2 acts as 0.2 and -0.1 as 0.9. At hue 0 the three ramps give 2, 0 and
// -2, clamped to 1, 0 and 0: red.
Color Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    auto c = [&](float x) { return ((engine::math::Clamp01(x) - 1) * s + 1) * v; };
    return Color(c(r), c(g), c(b), 1);
}

}  // namespace

std::vector<engine::SpritePtr> LevelThumbnails(int count, float hueOffset, unsigned seed) {
    std::vector<engine::SpritePtr> out;
    const int w = 96, h = 64;
    for (int i = 0; i < count; ++i) {
        auto tex = std::make_shared<engine::Texture>(w, h);
        tex->name = "Level" + std::to_string(i + 1);
        float hue = hueOffset + i * 0.071f;
        Color skyTop = Hsv(hue + 0.55f, 0.55f, 0.55f), skyLow = Hsv(hue + 0.08f, 0.45f, 0.98f);
        Color hill = Hsv(hue + 0.3f, 0.45f, 0.45f), road = Hsv(hue, 0.75f, 0.95f);
        // Unsigned arithmetic wraps on overflow, so any seed works. The result runs from 0 to
        // 6.27, about one full sine turn; seed 1 and picture 0 give 3.83.
        float phase = float((seed * 7919u + i * 104729u) % 628) / 100.0f;
        float bends = 1.0f + (i % 4) * 0.5f;
        for (int y = 0; y < h; ++y) {
            // Row 0 is the foot of the picture. Dividing by h - 1 makes the last row exactly 1.
            float ty = y / float(h - 1);
            for (int x = 0; x < w; ++x) {
                float tx = x / float(w - 1);
                Color c = Color::Lerp(skyLow, skyTop, ty);
                float ridge = 0.35f + 0.08f * std::sin(tx * 9 + phase) +
                              0.05f * std::sin(tx * 23 + phase * 2);
                if (ty < ridge) c = Color::Lerp(hill, hill * 0.7f, (ridge - ty) * 2);
                // The course: a bright ribbon weaving up into the distance.
                float centre = 0.5f + 0.28f * std::sin(ty * bends * 5 + phase) * (1 - ty * 0.6f);
                // Narrows from 0.09 at the foot to 0.036 where the road ends at 0.8, which reads
                // as distance.
                float half = 0.09f * (1 - ty * 0.75f);
                float d = std::fabs(tx - centre);
                if (ty < 0.8f && d < half)
                    c = Color::Lerp(road, Color::White(), d < half * 0.15f ? 0.6f : 0);
                else if (ty < 0.8f && d < half * 1.25f)
                    c = road * 0.55f;
                // The scaling and mixing above may touch alpha, so it is set back to opaque.
                c.a = 1;
                tex->SetPixel(x, y, c);
            }
        }
        tex->Apply();
        out.push_back(engine::Sprite::Create(tex));
    }
    return out;
}

}  // namespace scenes::menu
