#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

TEST(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"A1", U"A1"},
        {"轨道 1", U"轨道 1"},
        {"\xE9", U"\uFFFD"},  // truncated sequence
        {"a\xC0\xAF"
         "b",
         U"a\uFFFD\uFFFDb"},                      // overlong encoding
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

TEST(FontTest, LaysOutLatinAndCjkGlyphs) {
    auto font = Font::Default();
    ASSERT_FALSE(font->isPlaceholder()) << "system fonts missing";
    TextStyle style;
    style.size = 24;
    TextLayout l = font->Layout("钻石不足!", style);
    ASSERT_EQ(l.quads.size(), 5u);  // every glyph found a face: no boxes, no gaps
    for (const GlyphQuad& q : l.quads) {
        EXPECT_GT(q.max.x - q.min.x, 1);
        EXPECT_LT(q.max.y, 0.5f);  // below the top of the block
        EXPECT_GT(q.uvMax.x, q.uvMin.x);
    }
    EXPECT_EQ(font->Layout("轨道 1", style).quads.size(), 3u);  // the space has no quad
    EXPECT_GT(font->PreferredWidth("Velkaro Velkaro", 24), font->PreferredWidth("Velkaro", 24));
    EXPECT_NEAR(font->PreferredWidth("ab\nabcd", 24), font->PreferredWidth("abcd", 24), 0.01f);
    // Both faces together leave nothing of the interface undrawn; a private-use character is.
    EXPECT_EQ(font->MissingGlyphs("Velkaro 钻石不足! ‹ ▶ ·\n"), U"");
    EXPECT_EQ(font->MissingGlyphs("a\uE123b\uE123"), U"\uE123");
}

// The atlas keeps only coverage; read as a texture it is white with the glyph in alpha, and a
// glyph added after a read shows in the next read.
TEST(FontTest, AtlasReadsBackWhiteWithCoverageInAlpha) {
    auto font = Font::Default();
    if (font->isPlaceholder()) GTEST_SKIP() << "no system font";
    auto coverageIn = [&](const GlyphQuad& q) {
        const Texture& atlas = *font->atlas();
        int x0 = int(q.uvMin.x * atlas.width()), x1 = int(q.uvMax.x * atlas.width());
        int y0 = int(q.uvMin.y * atlas.height()), y1 = int(q.uvMax.y * atlas.height());
        float most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = atlas.GetPixel(x, y);
                EXPECT_EQ(c.r + c.g + c.b, 3.0f);
                most = std::max(most, c.a);
            }
        return most;
    };
    TextStyle style;
    style.size = 41;  // a size nothing else lays out, so the glyphs are new
    TextLayout a = font->Layout("W", style);
    ASSERT_EQ(a.quads.size(), 1u);
    EXPECT_GT(coverageIn(a.quads[0]), 0.9f);
    TextLayout m = font->Layout("M", style);
    ASSERT_EQ(m.quads.size(), 1u);
    EXPECT_GT(coverageIn(m.quads[0]), 0.9f);
    EXPECT_TRUE(font->atlas()->remake != nullptr);
}

TEST(FontTest, WrapsAtSpacesAndBetweenCjkGlyphs) {
    auto font = Font::Default();
    TextStyle style;
    style.size = 20;
    // Room for either word, not both.
    style.wrapWidth =
        std::max(font->PreferredWidth("hello", 20), font->PreferredWidth("world", 20)) + 2;
    TextLayout words = font->Layout("hello world", style);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_LE(words.width, style.wrapWidth);
    EXPECT_LT(words.lines[1].baseline, words.lines[0].baseline);

    style.wrapWidth = font->PreferredWidth("钻石", 20) + 1;
    EXPECT_EQ(font->Layout("钻石不足", style).lines.size(), 2u);
}

TEST(FontTest, CentredLinesShareACentre) {
    auto font = Font::Default();
    TextStyle style;
    style.size = 20;
    style.alignX = 0.5f;
    TextLayout l = font->Layout("I\nWWWW", style);
    ASSERT_EQ(l.lines.size(), 2u);
    const GlyphQuad& i = l.quads[0];
    EXPECT_NEAR((i.min.x + i.max.x) / 2, l.width / 2, 3);
}

}  // namespace

namespace {

TEST(FontTest, MissingFontFallsBackWithOneWarning) {
    engine::LogCapture log;
    auto a = Font::Load("/nonexistent/Title.ttf");
    auto b = Font::Load("/nonexistent/Title.ttf");
    EXPECT_EQ(a, b);  // one instance (and one atlas) per path
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    TextStyle style;
    EXPECT_EQ(a->Layout("OK", style).quads.size(), 2u);
}

}  // namespace
