#pragma once
// Text rasterised with SDL2_ttf into a glyph atlas. The default font is DejaVu Sans for Latin
// with WenQuanYi Micro Hei for the glyphs DejaVu lacks (CJK), both from the system. Layout and
// metrics need no GL context, so they work headless; the atlas is an ordinary Texture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One glyph's quad in pixels, relative to the layout origin (top-left of the text block,
// +Y up, so glyphs sit at negative y), and its corners in the atlas.
struct GlyphQuad {
    Vec2 min{0}, max{0};
    Vec2 uvMin{0}, uvMax{0};
    char32_t codepoint = 0;
};

struct TextLine {
    int firstQuad = 0;
    int quadCount = 0;
    float width = 0;     // advance width of the line in pixels
    float baseline = 0;  // y of the baseline (negative: below the block's top)
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // lines * line height
};

struct TextStyle {
    int size = 32;  // pixel size
    bool bold = false;
    float lineSpacing = 1;  // multiple of the line height
    float alignX = 0;       // 0 left, 0.5 centre, 1 right: each line within `width`
    float wrapWidth = 0;    // > 0: break lines at spaces (or anywhere for CJK) to fit
};

class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The shared default font (Latin + CJK fallback).
    static std::shared_ptr<Font> Default();
    // A font file, with the default CJK face as fallback; one shared instance per path. A
    // missing file logs one warning and draws with the default faces; if no font at all can be
    // opened the result draws boxes.
    static std::shared_ptr<Font> Load(const std::string& path);

    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return faces_.empty(); }

    float LineHeight(int size) const;
    float Ascent(int size) const;
    float Descent(int size) const;  // negative, below the baseline
    // Width of the widest line (lines split at '\n'), in pixels.
    float PreferredWidth(const std::string& utf8, int size, bool bold = false);
    Vec2 PreferredSize(const std::string& utf8, const TextStyle& style);

    // Lays UTF-8 text out into glyph quads. Glyphs are rasterised into the atlas on first
    // use; invalid UTF-8 shows as U+FFFD.
    TextLayout Layout(const std::string& utf8, const TextStyle& style);

    // The characters of the text that no face of this font draws (spaces and line breaks
    // aside): what would show as boxes.
    std::u32string MissingGlyphs(const std::string& utf8) const;

    // The atlas: white RGB, coverage in alpha. It grows (and is re-uploaded) as glyphs arrive.
    // Only the coverage is kept (a byte a pixel): the atlas's RGBA copy is made from it when
    // something reads it, and the GPU gets the one channel.
    const TexturePtr& atlas() const { return atlas_; }
    // Bumped when the atlas grows: uv of earlier layouts are stale after that.
    int atlasGeneration() const { return atlasGeneration_; }

  private:
    struct Face;
    struct Glyph {
        float advance = 0;
        Vec2 offset{0};  // lower-left of the bitmap from the pen, +Y up
        Vec2 size{0};
        Vec2 uvMin{0}, uvMax{0};
    };
    Font() = default;
    static std::shared_ptr<Font> Open(const std::string& path);
    const Glyph& GetGlyph(char32_t cp, int size, bool bold);
    void* FaceAt(int faceIndex, int size, bool bold) const;
    int FaceFor(char32_t cp) const;
    bool Pack(int w, int h, int& x, int& y);

    std::string name_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::map<uint64_t, Glyph> glyphs_;
    struct Metrics {
        float lineSkip, ascent, descent;
    };
    const Metrics& MetricsAt(int size) const;
    mutable std::map<int, Metrics> metrics_;
    TexturePtr atlas_;
    // The atlas's coverage, bottom row first like the texture; shared with its remake.
    std::shared_ptr<std::vector<uint8_t>> coverage_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int atlasGeneration_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

// Decodes UTF-8; malformed sequences become U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace engine
