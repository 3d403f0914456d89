/*
 * Turns UTF-8 text into positioned quads over a glyph atlas that fills on demand. Layout() decodes
 * the text, breaks it into lines by glyph advances and then emits quads. The advances come from
 * GetGlyph(), which on a cache miss picks a face, rasterises the glyph, has Pack() reserve a cell
 * and writes the coverage there. Pack() may double the atlas height, which rescales the cached uvs
 * and bumps the generation counter. Failed glyphs are cached like good ones, so they are not
 * attempted again.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/core/Application.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kMaxAtlasSize = 4096;
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool EnsureTtf() {
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. E4 BD A0 has n = 2, so E4 & 0F gives 4, and
        // the two six-bit steps below make 13D and then 4F60.
        char32_t cp = n > 0 ? c & (0x3F >> n) : 0;
        bool ok = n > 0;
        for (int k = 1; ok && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Testing ok first keeps n = -1 from indexing kMin. The rest rejects overlong forms,
        // values past the end of Unicode and surrogates: C0 80 decodes to 0, below the two-byte
        // minimum of 0x80, and yields two replacement characters, one per byte.
        if (!ok || cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);  // skip one byte and resynchronise
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

// One font file, open once per weight. Every open face costs the font library a copy of its
// tables and a shaper (about 100 KB), so sizes are not opened apart: the face is set to the size
// asked for. Glyphs are cached in the atlas, so the face changes size only on a cache miss.
struct Font::Face {
    std::string path, boldPath;
    TTF_Font* open[2] = {nullptr, nullptr};  // regular, bold
    bool tried[2] = {false, false};
    int size[2] = {0, 0};
    ~Face() {
        for (TTF_Font* f : open)
            if (f) TTF_CloseFont(f);
    }
    // The face at any size: for questions the size does not change (is a glyph provided).
    TTF_Font* Any(bool bold) {
        int b = bold ? 1 : 0;
        if (!tried[b]) {
            // Set before opening, so a file that fails is not tried again for every glyph.
            tried[b] = true;
            size[b] = 16;
            if (bold && !boldPath.empty()) open[b] = TTF_OpenFont(boldPath.c_str(), size[b]);
            // With no bold file, or one that would not open, the regular file is opened a second
            // time with SDL_ttf's synthetic bold style.
            if (!open[b]) {
                open[b] = TTF_OpenFont(path.c_str(), size[b]);
                if (open[b] && bold) TTF_SetFontStyle(open[b], TTF_STYLE_BOLD);
            }
            if (open[b]) TTF_SetFontHinting(open[b], TTF_HINTING_LIGHT);
        }
        return open[b];
    }
    TTF_Font* At(int px, bool bold) {
        TTF_Font* f = Any(bold);
        int b = bold ? 1 : 0;
        // The recorded size changes only when the library accepts the new one, so a failed change
        // returns null instead of a face that would measure and draw at the old size.
        if (f && size[b] != px && TTF_SetFontSize(f, px) == 0) size[b] = px;
        return f && size[b] == px ? f : nullptr;
    }
};

// Defined here because destroying the unique_ptrs in faces_ needs the full Face type, which the
// header only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load("");
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // Fonts and their atlases live for the whole run; texts ask for them every frame.
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    auto& slot = loaded[path];
    if (!slot) slot = Open(path);
    return slot;
}

std::shared_ptr<Font> Font::Open(const std::string& path) {
    static std::set<std::string> warned;
    auto font = std::shared_ptr<Font>(new Font());
    font->name_ = path.empty() ? "DejaVu Sans" : path;
    font->coverage_ = std::make_shared<std::vector<uint8_t>>(size_t(kAtlasSize) * kAtlasSize, 0);
    font->atlas_ = std::make_shared<Texture>(1, 1);
    font->atlas_->name = "Font atlas " + font->name_;
    font->atlas_->mipmaps = false;
    font->atlas_->alphaOnly = true;
    font->atlas_->alpha = font->coverage_;
    // Captures the coverage buffer rather than the font, so the texture can rebuild its pixels
    // without the font. Both share one vector, which Pack() and GetGlyph() change in place.
    font->atlas_->remake = [coverage = font->coverage_](Texture& t) {
        auto& px = t.pixels();
        const auto& c = *coverage;
        for (size_t i = 0; i < c.size() && i * 4 + 3 < px.size(); ++i) {
            px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
            px[i * 4 + 3] = c[i];
        }
    };
    // A solid block for the box glyphs of a font that could not be opened.
    for (int y = kAtlasSize - 5; y < kAtlasSize - 1; ++y)
        for (int x = 1; x < 5; ++x) (*font->coverage_)[size_t(y) * kAtlasSize + x] = 255;
    font->atlas_->ResizeReleased(kAtlasSize, kAtlasSize);
    font->penX_ = 6;
    if (!EnsureTtf()) {
        Log::Warning(std::string("Cannot start the font library: ") + TTF_GetError());
        return font;
    }
    auto tryFace = [&](const std::string& p, const std::string& bold) {
        // Opened only to learn whether the file works; Face opens it again on first use. The order
        // of these calls is the order of preference in FaceFor(): the requested font, then Latin,
        // then CJK.
        TTF_Font* probe = TTF_OpenFont(p.c_str(), 16);
        if (!probe) return false;
        TTF_CloseFont(probe);
        auto face = std::make_unique<Face>();
        face->path = p;
        face->boldPath = bold;
        font->faces_.push_back(std::move(face));
        return true;
    };
    if (!path.empty() && !tryFace(path, "") && warned.insert(path).second)
        Log::Warning("Missing font " + path + "; using the default font.");
    // An installed game carries its own copies of the fonts; a build tree uses the system's.
    auto shipped = [](const char* system) {
        std::string name(system);
        return Application::ContentFile("fonts/" + name.substr(name.rfind('/') + 1));
    };
    if (!tryFace(shipped(kLatin), shipped(kLatinBold))) tryFace(kLatin, kLatinBold);
    if (!tryFace(shipped(kCjk), "")) tryFace(kCjk, "");
    if (font->faces_.empty() && warned.insert("<default>").second)
        Log::Warning(
            "No system font found (install fonts-dejavu-core and fonts-wqy-microhei); "
            "text shows as boxes.");
    return font;
}

void* Font::FaceAt(int faceIndex, int size, bool bold) const {
    if (faceIndex < 0 || faceIndex >= static_cast<int>(faces_.size())) return nullptr;
    return faces_[faceIndex]->At(std::max(size, 1), bold);
}

int Font::FaceFor(char32_t cp) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        TTF_Font* f = faces_[i]->Any(false);
        if (f && TTF_GlyphIsProvided32(f, cp)) return int(i);
    }
    return faces_.empty() ? -1 : 0;
}

// Asks the faces directly, because FaceFor() returns 0 both for a character that face 0 has and
// for one that no face has. A missing character is listed once, in order of first appearance.
std::u32string Font::MissingGlyphs(const std::string& utf8) const {
    std::u32string missing;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U' ' || cp == U'\n' || cp == U'\t') continue;
        bool drawn = false;
        for (size_t i = 0; i < faces_.size() && !drawn; ++i) {
            TTF_Font* f = faces_[i]->Any(false);
            drawn = f && TTF_GlyphIsProvided32(f, cp);
        }
        if (!drawn && missing.find(cp) == std::u32string::npos) missing += cp;
    }
    return missing;
}

const Font::Metrics& Font::MetricsAt(int size) const {
    auto it = metrics_.find(size);
    if (it != metrics_.end()) return it->second;
    // Estimates for when face 0 cannot be used: size 20 gives a line of 24, an ascent of 16 and a
    // descent of -4. Otherwise face 0 in regular weight sets the metrics, whichever face or weight
    // draws the glyphs.
    Metrics m{size * 1.2f, size * 0.8f, -size * 0.2f};
    if (auto* f = static_cast<TTF_Font*>(FaceAt(0, size, false)))
        m = {float(TTF_FontLineSkip(f)), float(TTF_FontAscent(f)), float(TTF_FontDescent(f))};
    return metrics_[size] = m;
}

float Font::LineHeight(int size) const {
    return MetricsAt(std::max(size, 1)).lineSkip;
}
float Font::Ascent(int size) const {
    return MetricsAt(std::max(size, 1)).ascent;
}
float Font::Descent(int size) const {
    return MetricsAt(std::max(size, 1)).descent;
}

// Fills rows from left to right and stacks them downwards, leaving a pixel between cells so that
// linear filtering does not pick up a neighbour. x and y count from the atlas's top-left corner,
// so they still hold after it grows. On false they are left unset.
bool Font::Pack(int w, int h, int& x, int& y) {
    int size = atlas_->width();
    if (penX_ + w + 1 > size) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > atlas_->height()) {
        if (atlas_->height() >= kMaxAtlasSize) return false;
        // Grow downwards: rows are stored bottom first, so shift the old content up.
        int oldH = atlas_->height();
        coverage_->insert(coverage_->begin(), size_t(oldH) * size, 0);
        atlas_->ResizeReleased(size, oldH * 2);
        for (auto& [k, g] : glyphs_) {
            // The old atlas is now the upper half. Row 768 of 1024 was at 0.75; it is now row 1792
            // of 2048, at 0.875.
            g.uvMin.y = 0.5f + g.uvMin.y * 0.5f;
            g.uvMax.y = 0.5f + g.uvMax.y * 0.5f;
        }
        ++atlasGeneration_;
    }
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int size, bool bold) {
    // Bit 0 is the weight, bits 1 to 19 the size, and the code point sits above them: 'A' at size
    // 32 in bold is (65 << 20) | 64 | 1.
    uint64_t key = (uint64_t(cp) << 20) | (uint64_t(size & 0x7FFFF) << 1) | (bold ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int faceIndex = FaceFor(cp);
    auto* f = static_cast<TTF_Font*>(FaceAt(faceIndex, size, bold));
    const float boxUv = 3.0f / kAtlasSize;
    auto boxGlyph = [&] {
        g.advance = size * 0.6f;
        g.offset = Vec2(size * 0.08f, 0);
        g.size = Vec2(size * 0.44f, size * 0.7f);
        float H = float(atlas_->height());
        // Both corners are the same point inside the solid block, so the box is filled evenly at
        // any size. The block hangs from the atlas's top edge, so its v depends on the current
        // height.
        g.uvMin = Vec2(boxUv, (H - 4) / H);
        g.uvMax = Vec2(boxUv, (H - 4) / H);
    };
    if (!f) {
        boxGlyph();
        return glyphs_[key] = g;
    }
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        boxGlyph();
        return glyphs_[key] = g;
    }
    g.advance = float(advance);
    if (cp == ' ' || cp == '\t' || cp == '\n') return glyphs_[key] = g;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return glyphs_[key] = g;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return glyphs_[key] = g;
    SDL_LockSurface(c);
    // The tight box of the coverage inside the rendered cell.
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        // Pixels are packed 32-bit ARGB, so on a little-endian machine alpha is the fourth byte.
        // Rows are pitch bytes apart, which can be more than w * 4.
        return static_cast<const uint8_t*>(c->pixels)[y * c->pitch + x * 4 + 3];
    };
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    int ascent = TTF_FontAscent(f);
    int px, py;
    // x1 stays -1 when the glyph has no ink. In that case, or when the atlas is full, the glyph is
    // cached with an advance but no size, and Layout() leaves a gap for it.
    if (x1 >= 0 && Pack(x1 - x0 + 1, y1 - y0 + 1, px, py)) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Read after Pack(), which may just have doubled the height.
        int H = atlas_->height();
        auto& dst = *coverage_;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t row = size_t(H - 1 - (py + y));
                dst[row * atlas_->width() + px + x] = alphaAt(x0 + x, y0 + y);
            }
        // A copy made before this glyph is stale: the next reader or upload makes it afresh.
        atlas_->ReleasePixels();
        atlas_->Apply();
        // The cell's top is the face's ascent; its left is the pen (or minx when it overhangs).
        float left = minx < 0 ? float(minx) : float(x0);
        // The bitmap's bottom edge relative to the baseline: with an ascent of 30, a lowest ink
        // row of 29 gives 0, on the baseline, and 35 gives -6, a descender.
        g.offset = Vec2(left, float(ascent - (y1 + 1)));
        g.size = Vec2(float(w), float(h));
        g.uvMin = Vec2(float(px) / atlas_->width(), float(H - py - h) / H);
        g.uvMax = Vec2(float(px + w) / atlas_->width(), float(H - py) / H);
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return glyphs_[key] = g;
}

float Font::PreferredWidth(const std::string& utf8, int size, bool bold) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    return PreferredSize(utf8, style).x;
}

Vec2 Font::PreferredSize(const std::string& utf8, const TextStyle& style) {
    // Runs a full layout, so measuring text also rasterises its new glyphs and can grow the atlas.
    TextLayout l = Layout(utf8, style);
    return {l.width, l.height};
}

TextLayout Font::Layout(const std::string& utf8, const TextStyle& style) {
    TextLayout out;
    std::u32string text = DecodeUtf8(utf8);
    int size = std::max(style.size, 1);
    float lineHeight = LineHeight(size) * style.lineSpacing;
    float ascent = Ascent(size);

    // Break into lines: at '\n', and at spaces (or between CJK glyphs) past the wrap width.
    std::vector<std::u32string> lines(1);
    std::vector<float> widths(1, 0);
    // The line-breaking pass fetches every glyph that is drawn later, so all are cached before the
    // first quad is made. Were the atlas to grow between quads, the earlier ones would hold stale
    // uvs.
    auto advanceOf = [&](char32_t c) { return GetGlyph(c, size, style.bold).advance; };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        float a = advanceOf(c);
        // A glyph wider than the wrap width still goes on an empty line; breaking there would only
        // add a blank one.
        if (style.wrapWidth > 0 && widths.back() + a > style.wrapWidth && !lines.back().empty()) {
            std::u32string& cur = lines.back();
            size_t cut = std::u32string::npos;
            if (IsCjk(c) || c == ' ') {
                cut = cur.size();
            } else {
                // The break goes after the last space or CJK glyph, whichever is later. When 'e'
                // overflows "ab cd", the space at index 2 gives cut = 3: "ab" stays and "cd" moves
                // down to take the 'e'. A word with no break point runs past the width.
                size_t sp = cur.find_last_of(U' ');
                if (sp != std::u32string::npos) cut = sp + 1;
                for (size_t k = cur.size(); k-- > 0 && (cut == std::u32string::npos || k >= cut);)
                    if (IsCjk(cur[k])) {
                        cut = k + 1;
                        break;
                    }
            }
            if (cut != std::u32string::npos) {
                std::u32string rest = cur.substr(cut);
                cur.resize(cut);
                while (!cur.empty() && cur.back() == ' ') cur.pop_back();
                float w = 0;
                for (char32_t k : cur) w += advanceOf(k);
                widths.back() = w;
                // cur refers into lines, and this push may move the storage, so cur must not be
                // used after it.
                lines.push_back(rest);
                w = 0;
                for (char32_t k : rest) w += advanceOf(k);
                widths.push_back(w);
                // The space that caused the break is swallowed, so the new line does not begin
                // with it.
                if (c == ' ' && lines.back().empty()) continue;
            }
        }
        lines.back().push_back(c);
        widths.back() += a;
    }
    for (float w : widths) out.width = std::max(out.width, w);
    // An overflowing line widens the block, so with alignX between 0 and 1 the pen never starts
    // left of 0. A 120-pixel line centred in a block of 200 starts at 40.
    float blockWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth, out.width) : out.width;
    out.height = lineHeight * lines.size();

    for (size_t li = 0; li < lines.size(); ++li) {
        TextLine line;
        line.firstQuad = static_cast<int>(out.quads.size());
        line.width = widths[li];
        // With an ascent of 30 and a line height of 40, the second line's baseline is at -70.
        line.baseline = -(ascent + lineHeight * li);
        float pen = (blockWidth - line.width) * style.alignX;
        for (char32_t c : lines[li]) {
            const Glyph& g = GetGlyph(c, size, style.bold);
            if (g.size.x > 0 && g.size.y > 0) {
                GlyphQuad q;
                q.min = Vec2(pen + g.offset.x, line.baseline + g.offset.y);
                q.max = q.min + g.size;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.codepoint = c;
                out.quads.push_back(q);
            }
            pen += g.advance;
        }
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        out.lines.push_back(line);
    }
    return out;
}

}  // namespace engine
