/*
 * Turns a sprite, or a plain colour without one, into triangles inside the element's rectangle.
 * OnPopulateMesh reads the rectangle and the sprite's uv corners, then hands both to the builder
 * for the image type, or draws one quad itself where no builder applies. The builders only append
 * to the mesh. AppendGeometryKey lists the fields they read, so a new field that shapes the
 * triangles must go into the key as well.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The sprite's uv corners, computed here so images need only the sprite's data.
void SpriteUv(const Sprite* s, Vec2& uvMin, Vec2& uvMax) {
    // The whole texture stands in for a null sprite, a missing or empty texture and an empty
    // sprite rectangle.
    uvMin = {0, 0};
    uvMax = {1, 1};
    if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return;
    if (s->rect.width <= 0 || s->rect.height <= 0) return;
    Vec2 texSize(s->texture->width(), s->texture->height());
    uvMin = s->rect.min() / texSize;
    uvMax = s->rect.max() / texSize;
}

Vec2 Remap(const Vec2& p, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) {
    Vec2 t = (p - r.min()) / glm::max(r.size(), Vec2(1e-6f));
    return glm::mix(uvMin, uvMax, t);
}

// Brings an angle into 0 up to 360, so -90 becomes 270. Values within 0.001 of a full turn snap to
// 0, since rounding can push a corner lying on the start direction just below 360, far into the
// sweep.
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a > 360.0f - 1e-3f) a = 0;
    return a;
}

// Where a ray from `c` (inside or on the edge of `r`) leaves the rectangle.
Vec2 RayToEdge(const Rect& r, const Vec2& c, float degrees) {
    float rad = glm::radians(degrees);
    Vec2 d(std::cos(rad), std::sin(rad));
    float t = 1e30f;
    // Each edge the ray heads towards gives a distance, and the nearest wins. From (0.5, 0.5) at 0
    // degrees only the right edge counts: t = 0.5, giving (1, 0.5).
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

}  // namespace

TexturePtr Image::mainTexture() const {
    return sprite ? sprite->texture : nullptr;
}

Vec2 Image::spriteSize() const {
    if (!sprite) return Vec2(0);
    if (sprite->rect.width > 0 && sprite->rect.height > 0) return sprite->rect.size();
    if (sprite->texture) return Vec2(sprite->texture->width(), sprite->texture->height());
    return Vec2(0);
}

void Image::SetNativeSize() {
    Vec2 size = spriteSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (RectTransform* rt = rectTransform()) {
        // With both anchors on one point the parent's size drops out of RectTransform::Layout, so
        // sizeDelta is the full size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = size;
    }
}

bool Image::AppendGeometryKey(std::vector<uint8_t>& key) const {
    if (typeid(*this) != typeid(Image)) return false;  // a derived image draws its own way
    // The sprite's data goes in beside its address, so editing the same sprite object changes the
    // key too.
    AppendKey(key, sprite.get());
    if (sprite) {
        const Texture* t = sprite->texture.get();
        AppendKey(key, t);
        if (t) AppendKey(key, Vec2(t->width(), t->height()));
        AppendKey(key, sprite->rect);
        AppendKey(key, sprite->border);
        AppendKey(key, sprite->pivot);
        AppendKey(key, sprite->pixelsPerUnit);
    }
    AppendKey(key, type);
    AppendKey(key, fillMethod);
    AppendKey(key, fillOrigin);
    AppendKey(key, fillAmount);
    AppendKey(key, fillClockwise);
    AppendKey(key, fillCenter);
    AppendKey(key, preserveAspect);
    if (RectTransform* rt = rectTransform()) AppendKey(key, rt->pivot);
    return true;
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vec2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    bool hasBorder =
        sprite && (sprite->border.x + sprite->border.y + sprite->border.z + sprite->border.w) > 0;
    // A sliced image without borders, and a tiled one with borders or without a sprite, break out
    // to the single quad below, where preserveAspect applies to them too.
    switch (type) {
        case Type::Sliced:
            if (hasBorder) return AddSliced(mesh, r, uvMin, uvMax);
            break;
        case Type::Tiled:
            if (sprite && !hasBorder) return AddTiled(mesh, r, uvMin, uvMax);
            break;
        case Type::Filled:
            return AddFilled(mesh, r, uvMin, uvMax);
        case Type::Simple:
            break;
    }
    if (preserveAspect && sprite) {
        Vec2 s = spriteSize();
        if (s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0) {
            // The smaller ratio fits the whole sprite inside. A 50x50 sprite in a 200x100
            // rectangle gets k = min(4, 2) = 2, so 100x100, and the pivot shares out the spare 100
            // units of width.
            float k = std::min(r.width / s.x, r.height / s.y);
            Vec2 size = s * k;
            Vec2 min = r.min() + (r.size() - size) * rt->pivot;
            r = Rect(min.x, min.y, size.x, size.y);
        }
    }
    mesh.AddQuad(r.min(), r.max(), uvMin, uvMax, VertexColor());
}

void Image::AddSliced(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const {
    // Border insets (left, bottom, right, top) in sprite pixels drawn one pixel per canvas
    // unit; when the rectangle is too small for both borders they shrink together.
    Vec4 b = sprite->border;
    Vec2 spriteSz = glm::max(spriteSize(), Vec2(1));
    Vec2 scale(1);
    // Borders of 24 and 24 in a width of 32 scale by 32 / 48, so each is drawn 16 wide and nothing
    // is left for the middle column.
    if (b.x + b.z > r.width && b.x + b.z > 0) scale.x = r.width / (b.x + b.z);
    if (b.y + b.w > r.height && b.y + b.w > 0) scale.y = r.height / (b.y + b.w);
    float xs[4] = {r.x, r.x + b.x * scale.x, r.x + r.width - b.z * scale.x, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * scale.y, r.y + r.height - b.w * scale.y, r.y + r.height};
    Vec2 uvSpan = uvMax - uvMin;
    // The uv cuts use the unscaled borders, so a shrunken border shows its artwork squeezed, not
    // cropped.
    float us[4] = {uvMin.x, uvMin.x + uvSpan.x * b.x / spriteSz.x,
                   uvMax.x - uvSpan.x * b.z / spriteSz.x, uvMax.x};
    float vs[4] = {uvMin.y, uvMin.y + uvSpan.y * b.y / spriteSz.y,
                   uvMax.y - uvSpan.y * b.w / spriteSz.y, uvMax.y};
    Color c = VertexColor();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                         {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::AddTiled(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const {
    Vec2 tile = spriteSize();
    if (tile.x <= 0 || tile.y <= 0 || r.width <= 0 || r.height <= 0) return;
    // Guard against a tiny sprite on a huge rectangle: tiles grow to keep the count sane.
    constexpr float kMaxTiles = 4096;
    float count = std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y);
    // The square root is taken because the count falls with the tile's area. A 1024x1024 rectangle
    // with 8x8 tiles needs 16384, so the tile doubles to 16x16 and 4096 remain.
    if (count > kMaxTiles) tile *= std::sqrt(count / kMaxTiles);
    Color c = VertexColor();
    // Whole-number counters: a float stepped by the tile size drifts, and far from the origin
    // the step can vanish altogether.
    const int columns = int(std::ceil((r.width - 1e-4f) / tile.x));
    const int rows = int(std::ceil((r.height - 1e-4f) / tile.y));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            float x = r.x + column * tile.x, y = r.y + row * tile.y;
            // The last row and column are cut at the rectangle, and their uv by the same share.
            // Width 100 with tiles 40 wide makes three columns; the third runs from 80 to 100 and
            // shows half the sprite.
            Vec2 max(std::min(x + tile.x, r.x + r.width), std::min(y + tile.y, r.y + r.height));
            Vec2 frac = (max - Vec2(x, y)) / tile;
            mesh.AddQuad({x, y}, max, uvMin, uvMin + (uvMax - uvMin) * frac, c);
        }
}

void Image::AddFilled(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Color c = VertexColor();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vec2 min = r.min(), max = r.max();
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float size = r.size()[axis] * amount;
        if (fillOrigin == 1)
            min[axis] = max[axis] - size;
        else
            max[axis] = min[axis] + size;
        // Taking the uv from the cut corners uncovers the picture instead of squeezing it.
        mesh.AddQuad(min, max, Remap(min, r, uvMin, uvMax), Remap(max, r, uvMin, uvMax), c);
        return;
    }

    // Radial fills: a fan around a centre (a corner, an edge's middle or the middle) sweeping
    // from a start direction, clockwise or not, over `amount` of the method's range. Angles
    // are measured in the unit square, so a fill looks the same on any rectangle's shape.
    const Rect unit(0, 0, 1, 1);
    const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    int origin = ((fillOrigin % 4) + 4) % 4;
    Vec2 center(0.5f);
    float range = 360, cwStart = -90.0f + 90.0f * origin, ccwOffset = 0;
    if (fillMethod == FillMethod::Radial90) {
        center = corners[origin];
        range = 90;
        cwStart = 90.0f - 90.0f * origin;
        // A counter-clockwise fill starts at the other end of the same quarter. At the lower-left
        // corner clockwise runs from 90 down to 0, counter-clockwise from 0 up to 90.
        ccwOffset = -90;
    } else if (fillMethod == FillMethod::Radial180) {
        center = mids[origin];
        range = 180;
        cwStart = 180.0f - 90.0f * origin;
        ccwOffset = -180;
    }
    float dir = fillClockwise ? -1.0f : 1.0f;
    float start = fillClockwise ? cwStart : cwStart + ccwOffset;
    float sweep = range * amount;

    struct Stop {
        float rel;
        Vec2 p;
    };
    // The fan's rim: the start on the edge, the corners the sweep passes, the end on the edge.
    // Radial360 from the bottom, clockwise at half, sweeps 180 degrees past the corners at 45 and
    // 135, which makes three triangles over the left half.
    std::vector<Stop> stops{{0, RayToEdge(unit, center, start)}};
    for (const Vec2& k : corners) {
        Vec2 d = k - center;
        // For Radial90 the centre is itself a corner, with no direction to measure.
        if (glm::length(d) < 1e-6f) continue;
        float rel = WrapDegrees((glm::degrees(std::atan2(d.y, d.x)) - start) * dir);
        // Corners at either end of the sweep are left out, as the start and end points already
        // stand there.
        if (rel > 1e-3f && rel < sweep - 1e-3f) stops.push_back({rel, k});
    }
    // The corners come in table order, but the fan joins neighbouring stops, so they must follow
    // the sweep.
    std::sort(stops.begin(), stops.end(),
              [](const Stop& a, const Stop& b) { return a.rel < b.rel; });
    stops.push_back({sweep, RayToEdge(unit, center, start + dir * sweep)});

    auto emit = [&](const Vec2& t) {
        mesh.AddVertex(r.min() + t * r.size(), glm::mix(uvMin, uvMax, t), c);
    };
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    emit(center);
    for (const Stop& s : stops) emit(s.p);
    for (uint32_t i = 1; i < stops.size(); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

}  // namespace engine
