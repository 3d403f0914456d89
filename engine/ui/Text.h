#pragma once
// A label drawn from the system fonts (Latin and CJK), aligned in its rectangle.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };
    enum class Overflow { Wrap, Overflow };

    std::string text;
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

protected:
    void OnPopulateMesh(UiMesh& mesh) override;
};

}  // namespace engine
