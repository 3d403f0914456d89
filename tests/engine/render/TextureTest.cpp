/*
 * Puts textures through saving, loading, releasing and sprite cutting, and compares pixels read
 * with GetPixel, where row 0 is the bottom row. The file cases write a PNG to the test temp
 * folder, load it by path and delete it at the end. Their file names differ, so neither case can
 * be handed a texture loaded for the other.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(TextureTest, PngRoundTripKeepsRowsTheRightWayUp) {
    Texture t(3, 2, Color::Black());
    t.SetPixel(0, 0, Color::Red());    // lower-left
    t.SetPixel(2, 1, Color::Green());  // upper-right
    std::string path = testing::TempDir() + "velkaro_tex.png";
    ASSERT_TRUE(t.SavePng(path));
    TexturePtr back = LoadTexture(path);
    ASSERT_FALSE(back->isPlaceholder);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(back->GetPixel(2, 1), Color::Green());
    EXPECT_EQ(back->GetPixel(1, 0), Color::Black());
    EXPECT_FALSE(t.EncodeToPng().empty());
    std::remove(path.c_str());
}

// A texture that can make its pixels again gives its CPU copy back after upload and gets the
// same picture back for any later reader, without counting as changed; one without stays.
TEST(TextureTest, ReleasedPixelsComeBackUnchanged) {
    Texture kept(2, 2, Color::Red());
    // With no remake function the pixels could not be brought back, so the release leaves them in
    // place.
    kept.ReleasePixels();
    EXPECT_FALSE(kept.pixelsReleased());
    EXPECT_EQ(kept.GetPixel(1, 1), Color::Red());

    Texture t(3, 2, Color::Black());
    t.SetPixel(2, 1, Color::Green());
    std::vector<uint8_t> before = t.pixels();
    int remade = 0;
    t.remake = [&remade](Texture& self) {
        ++remade;
        self.Fill(Color::Black());
        self.SetPixel(2, 1, Color::Green());
    };
    // Taken after the edits above, so a later difference could come only from the release or from
    // the Fill and SetPixel calls inside remake.
    uint64_t version = t.version();
    t.ReleasePixels();
    EXPECT_TRUE(t.pixelsReleased());
    EXPECT_EQ(t.width(), 3);
    // This first read runs remake. The pixels() call after it finds the copy already there, which
    // is why remade stops at 1.
    EXPECT_EQ(t.GetPixel(2, 1), Color::Green());
    EXPECT_EQ(t.pixels(), before);
    EXPECT_EQ(remade, 1);
    EXPECT_EQ(t.version(), version);
    EXPECT_FALSE(t.pixelsReleased());

    // A file texture is read from its file again.
    std::string path = testing::TempDir() + "velkaro_tex_again.png";
    ASSERT_TRUE(t.SavePng(path));
    TexturePtr file = LoadTexture(path);
    ASSERT_TRUE(file->remake);
    file->ReleasePixels();
    EXPECT_EQ(file->GetPixel(2, 1), Color::Green());
    EXPECT_EQ(file->GetPixel(0, 0), Color::Black());
    std::remove(path.c_str());
}

TEST(TextureTest, MissingFileGivesPlaceholderAndOneWarning) {
    LogCapture log;
    TexturePtr a = LoadTexture("/nonexistent/car.png");
    TexturePtr b = LoadTexture("/nonexistent/car.png");
    SpritePtr s = LoadSprite("/nonexistent/car.png");
    EXPECT_TRUE(a->isPlaceholder);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(a, b);
    EXPECT_GT(a->width(), 1);
    // Three requests for one path, one of them through a sprite, share a single warning.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST(TextureTest, SpriteUvCoversItsRect) {
    auto tex = std::make_shared<Texture>(100, 50);
    auto whole = Sprite::Create(tex);
    EXPECT_EQ(whole->uvMin(), Vec2(0));
    EXPECT_EQ(whole->uvMax(), Vec2(1));
    // The rectangle is divided by the texture size: 50/100 and 25/50 give the lower corner (0.5,
    // 0.5), 75/100 and 50/50 the upper corner (0.75, 1).
    auto part = Sprite::Create(tex, Rect(50, 25, 25, 25));
    EXPECT_EQ(part->uvMin(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(part->uvMax(), Vec2(0.75f, 1));
}

}  // namespace
