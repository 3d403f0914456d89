#pragma once
// A label drawn from the system fonts (Latin and CJK), aligned in its rectangle.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Overflow { Wrap, Overflow };

    std::string text;  // the English source; drawn in the player's language
    std::string font;  // a font file; empty: the default font
    int fontSize = 32;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    float lineSpacing = 1;
    Overflow horizontalOverflow = Overflow::Wrap;

    // Width and height the text wants at its font size, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    std::shared_ptr<Font> fontAsset() const;

    TexturePtr mainTexture() const override;
    // What is drawn: `text` in the player's language.
    const std::string& shownText() const;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool AppendGeometryKey(std::vector<uint8_t>& key) const override;

  private:
    // The glyph layout is kept until something that shapes it changes; colour changes (fades,
    // tints) only recolour the quads.
    struct LayoutKey {
        std::string text;  // the English source; drawn in the player's language
        const Font* font = nullptr;
        TextStyle style;
        int atlasGeneration = -1;  // uvs move when the atlas grows
        // Compared in place, so an unchanged text costs no copy of its string each frame.
        bool Matches(const std::string& t, const Font* f, const TextStyle& s,
                     int generation) const {
            return font == f && atlasGeneration == generation && style.size == s.size &&
                   style.bold == s.bold && style.lineSpacing == s.lineSpacing &&
                   style.alignX == s.alignX && style.wrapWidth == s.wrapWidth && text == t;
        }
    };
    // The translation of `text`, kept until the text or the language changes.
    mutable std::string shownSource_, shown_;
    mutable int shownGeneration_ = -1;
    LayoutKey cachedKey_;
    TextLayout cachedLayout_;
};

}  // namespace engine
