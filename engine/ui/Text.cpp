/*
 * Turns a string into textured quads aligned in the element's rectangle. The translation is kept
 * per text and catalogue generation, and the glyph layout under a key of what shapes it, so an
 * unchanged label only places and colours its quads. Drawing lays the text out in pixels, and
 * toUnits brings the result back to canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Catalogue.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Relies on the enum's order of three rows of three: LowerCenter is 7, so 7 % 3 gives 0.5 across
// and 7 / 3 gives 1 down.
float AlignX(Text::Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
float AlignY(Text::Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

std::shared_ptr<Font> Text::fontAsset() const {
    return font.empty() ? Font::Default() : Font::Load(font);
}

const std::string& Text::shownText() const {
    if (shownGeneration_ != Catalogue::Generation() || shownSource_ != text) {
        shownSource_ = text;
        shown_ = Catalogue::Translate(text);
        shownGeneration_ = Catalogue::Generation();
    }
    return shown_;
}

float Text::preferredWidth() const {
    if (text.empty()) return 0;
    return fontAsset()->PreferredWidth(shownText(), fontSize, bold);
}

float Text::preferredHeight() const {
    TextStyle style;
    style.size = fontSize;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    // Wrapped height depends on the width from the last layout pass, so it is only as current as
    // that pass.
    if (horizontalOverflow == Overflow::Wrap)
        if (RectTransform* rt = rectTransform()) style.wrapWidth = rt->rect().width;
    return fontAsset()->PreferredSize(shownText(), style).y;
}

TexturePtr Text::mainTexture() const {
    return fontAsset()->atlas();
}

bool Text::AppendGeometryKey(std::vector<uint8_t>& key) const {
    if (typeid(*this) != typeid(Text)) return false;  // a derived text draws its own way
    const std::string& shown = shownText();
    // The length goes first so that the characters can't run into the fields after them.
    AppendKey(key, shown.size());
    key.insert(key.end(), shown.begin(), shown.end());
    std::shared_ptr<Font> f = fontAsset();
    AppendKey(key, f.get());
    AppendKey(key, f ? f->atlasGeneration() : -1);  // uvs move when the atlas grows
    AppendKey(key, fontSize);
    AppendKey(key, alignment);
    AppendKey(key, bold);
    AppendKey(key, lineSpacing);
    AppendKey(key, horizontalOverflow);
    return true;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty() || fontSize <= 0) return;
    const Rect& r = rt->rect();

    // Rasterise at the on-screen pixel size so scaled canvases still show crisp glyphs.
    float canvasScale = CanvasScale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    // Undoes the rounding as well as the scale: size 10 at scale 1.25 gives 13 pixels, and 10 / 13
    // brings the glyphs back to size 10.
    float toUnits = static_cast<float>(fontSize) / pixelSize;

    TextStyle style;
    style.size = pixelSize;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.alignX = AlignX(alignment);
    bool wrap = horizontalOverflow == Overflow::Wrap && r.width > 0;
    if (wrap) style.wrapWidth = r.width / toUnits;

    std::shared_ptr<Font> f = fontAsset();
    const std::string& shown = shownText();
    if (!cachedKey_.Matches(shown, f.get(), style, f->atlasGeneration())) {
        cachedLayout_ = f->Layout(shown, style);
        // Laying out may add glyphs and grow the atlas: key on the atlas as it is now.
        cachedKey_ = {shown, f.get(), style, f->atlasGeneration()};
    }
    const TextLayout& layout = cachedLayout_;
    // A wrapped block already spans the rectangle, so it isn't shifted; an unwrapped one is moved
    // as a whole by its alignment.
    float blockW = (wrap ? style.wrapWidth : layout.width) * toUnits;
    float blockH = layout.height * toUnits;
    float left = r.x + (r.width - blockW) * (wrap ? 0.0f : style.alignX);
    // y points up: a block 40 high, centred in a rectangle 100 high, starts 30 below the upper
    // edge.
    float top = r.y + r.height - (r.height - blockH) * AlignY(alignment);

    Color c = VertexColor();
    for (const GlyphQuad& q : layout.quads) {
        Vec2 min = Vec2(left, top) + q.min * toUnits;
        Vec2 max = Vec2(left, top) + q.max * toUnits;
        mesh.AddQuad(min, max, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine
