#pragma once
// Drawable interface elements: a tinted graphic, images and texts.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Sprite;
class Material;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: the default interface material
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1, used by the filled type
    bool preserveAspect = false;
};

class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };

    std::string text;
    std::string font;  // empty: the default font
    int fontSize = 32;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
