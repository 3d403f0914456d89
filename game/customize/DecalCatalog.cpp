/*
 * Paints each decal from a function that maps a point of the unit square to coverage, then caches
 * the resulting texture by index. The picture list and the entry list run in parallel, with the
 * empty decal first in both, so a new decal must take the same position in each. DecalChoices puts
 * a car's own picture in front and shifts the catalogue by one.
 */
#include "game/customize/DecalCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/math/Math.h"

namespace game {

namespace {

constexpr int kSize = 256;
using Coverage = std::function<float(float x, float y)>;  // 0..1 over the unit square

// Turns a signed distance, negative inside the shape, into coverage with a soft rim of width edge.
// With edge 0.01, a distance of -0.005 gives 1, 0 gives 0.5 and 0.005 gives 0. The edge must not
// be zero.
float Smooth(float edge, float d) {
    return engine::math::Clamp01(0.5f - d / edge);
}

// Two racing stripes running the length of the picture.
float Stripes(float x, float) {
    // Each stripe reaches 0.06 either side of its centre, so they cover x from 0.34 to 0.46 and
    // from 0.54 to 0.66.
    const float d = std::min(std::fabs(x - 0.4f), std::fabs(x - 0.6f)) - 0.06f;
    return Smooth(0.01f, d);
}

// Flames licking up from the bottom edge.
float Flames(float x, float y) {
    // Five full waves across the width make five tongues. Squaring them below narrows the peaks,
    // and the height stays between 0.2 and 0.6.
    const float tongues = 0.5f + 0.5f * std::sin(x * 2 * engine::math::Pi * 5);
    const float height = 0.25f + 0.3f * tongues * tongues + 0.05f * std::sin(x * 37);
    const float wobble = 0.03f * std::sin(y * 30 + x * 11);
    return Smooth(0.02f, y - height - wobble);
}

// Distance from p to segment ab.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // Clamping keeps the nearest point between the ends instead of on the endless line. The ends
    // must differ, since the squared length is the divisor.
    const float t = engine::math::Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - ax - vx * t, py - ay - vy * t);
}

// A racing number: a roundel with a "7" cut out of it.
float Number(float x, float y) {
    const float disc = Smooth(0.01f, std::hypot(x - 0.5f, y - 0.5f) - 0.36f);
    const float seven =
        std::min(Segment(x, y, 0.36f, 0.7f, 0.64f, 0.7f), Segment(x, y, 0.64f, 0.7f, 0.45f, 0.28f));
    // The strokes reach 0.055 either side of the two segments; multiplying by the inverse makes
    // them transparent within the disc.
    return disc * (1 - Smooth(0.01f, seven - 0.055f));
}

// Five-pointed stars scattered over the picture.
float Star(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    const float sector = 2 * engine::math::Pi / 5;
    float a = std::atan2(dx, dy);  // 0 points up
    if (a < 0) a += 2 * engine::math::Pi;
    // The half-sector shift puts a point's direction, a = 0, at 0.5, and the gap 36 degrees
    // further on at 0. The outline radius thus runs from r at a point down to 0.42 r between
    // points.
    const float k = std::fmod(a + sector * 0.5f, sector) / sector;  // 0.5 at a point
    const float tip = 1 - std::fabs(k - 0.5f) * 2;                  // 1 at a point, 0 between
    return Smooth(0.008f, std::hypot(dx, dy) - r * (0.42f + 0.58f * tip));
}
float Stars(float x, float y) {
    // Each row is a centre x, centre y and radius.
    const float at[5][3] = {{0.28f, 0.7f, 0.16f},
                            {0.7f, 0.72f, 0.11f},
                            {0.5f, 0.38f, 0.2f},
                            {0.2f, 0.25f, 0.08f},
                            {0.82f, 0.3f, 0.09f}};
    float c = 0;
    // Taking the maximum joins the stars without adding coverage where soft rims meet.
    for (auto& s : at) c = std::max(c, Star(x, y, s[0], s[1], s[2]));
    return c;
}

// A checkered band across the middle.
float Checker(float x, float y) {
    if (std::fabs(y - 0.5f) > 0.16f) return 0;
    // Squares are 0.1 wide and 0.08 high, counted from the band's lower edge. At (0.25, 0.45) the
    // column is 2 and the row 1; the sum is odd, so the square is filled.
    const int cx = static_cast<int>(x * 10), cy = static_cast<int>((y - 0.34f) / 0.08f);
    return ((cx + cy) & 1) ? 1.0f : 0.0f;
}

// A tribal slash: two sweeping blades.
float Blades(float x, float y) {
    // The half thickness shrinks from 0.05 at the left edge to nothing at the right. The second
    // curve mirrors the first about y = 0.5.
    const float c1 = std::fabs(y - (0.2f + 0.6f * x * x)) - 0.05f * (1 - x);
    const float c2 = std::fabs(y - (0.8f - 0.6f * x * x)) - 0.05f * (1 - x);
    return Smooth(0.01f, std::min(c1, c2));
}

// The index is not checked here; Texture clamps it before painting.
const Coverage& Picture(int index) {
    static const std::vector<Coverage> pictures = {
        [](float, float) { return 0.0f; }, Stripes, Flames, Number, Stars, Checker, Blades};
    return pictures[index];
}

}  // namespace

const std::vector<DecalCatalog::Entry>& DecalCatalog::Entries() {
    static const std::vector<Entry> entries = {
        {"Decal_None", "No decal"},   {"Decal_Stripes", "Stripes"}, {"Decal_Flames", "Flames"},
        {"Decal_Number", "Number 7"}, {"Decal_Stars", "Stars"},     {"Decal_Checker", "Checker"},
        {"Decal_Blades", "Blades"}};
    return entries;
}

int DecalCatalog::IndexOf(const std::string& id) {
    const auto& e = Entries();
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].id == id) return static_cast<int>(i);
    return 0;
}

const std::string& DecalCatalog::Id(int index) {
    return Entries()[std::clamp(index, 0, Count() - 1)].id;
}

engine::TexturePtr DecalCatalog::Texture(int index) {
    index = std::clamp(index, 0, Count() - 1);
    static std::map<int, engine::TexturePtr> cache;
    // The lookup inserts an empty entry on first use, and the assignment below fills it through
    // this reference.
    auto& tex = cache[index];
    if (tex) return tex;
    // The decal choices look at a worn decal's pixels, so it is painted again for them.
    tex = engine::Texture::Painted(kSize, kSize, [index](float u, float v) {
        const float a = Picture(index)(u, v);
        return a > 0 ? engine::Color(1, 1, 1, a) : engine::Color::Clear();
    });
    // OwnOf recognises a catalogue picture by this name, so it must stay equal to the entry's id.
    tex->name = Entries()[index].id;
    return tex;
}

engine::TexturePtr DecalChoices::OwnOf(const engine::TexturePtr& worn) {
    if (!worn) return nullptr;
    for (const DecalCatalog::Entry& e : DecalCatalog::Entries())
        if (e.id == worn->name) return nullptr;
    const std::vector<uint8_t>& px = worn->pixels();
    // Alpha is the fourth byte of each pixel, and one value above zero is enough to make the
    // picture worth offering.
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] > 0) return worn;
    return nullptr;
}

const std::string& DecalChoices::Id(int index) const {
    static const std::string kOwn;
    if (own && index <= 0) return kOwn;
    return DecalCatalog::Id(index - Offset());
}

int DecalChoices::IndexOf(const std::string& id) const {
    if (id.empty()) return 0;  // the car's own, or "no decal" for a car without one
    // An unknown id lands on "No decal", which is position 1 when the car has its own picture.
    return DecalCatalog::IndexOf(id) + Offset();
}

engine::TexturePtr DecalChoices::Texture(int index) const {
    if (own && index <= 0) return own;
    return DecalCatalog::Texture(index - Offset());
}

const std::string& DecalChoices::Name(int index) const {
    static const std::string kOwn = "Original";
    if (own && index <= 0) return kOwn;
    return DecalCatalog::Entries()[std::clamp(index - Offset(), 0, DecalCatalog::Count() - 1)].name;
}

}  // namespace game
