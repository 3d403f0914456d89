/*
 * Makes the user interface pieces and the icons for the customisation screens. Element and
 * Stretched place a rectangle, Plate and Caption give it an image or text, and Button and
 * BuyButton combine them into pressable controls. The icons need no image files: a function is
 * evaluated for every pixel through Drawn, with Edge turning distances from a shape into soft
 * alpha. Each icon is drawn on first use and then kept in a static, so all its users share one
 * sprite.
 */
#include "scenes/menu/CustomizeWidgets.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/ColorPicker.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/OneShotUIAudioHandler.h"

namespace scenes::customize {

using engine::Color;
using engine::Vec2;

// Both anchors sit on one point, so sizeDelta is the full size and does not follow the parent's.
// In a parent 400 wide, an `at` of 0.25 puts the element 100 from the left edge, before the
// offset.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, Vec2 at,
                               Vec2 size, Vec2 offset) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(at, at);
    rt->sizeDelta = size;
    rt->anchoredPosition = offset;
    return rt;
}

// With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
// zero makes the element fill the parent and follow it.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = Vec2(0);
    return rt;
}

// Without a sprite the plate is a rounded rectangle, sliced so its corners keep their shape at any
// size. A given sprite is artwork and is drawn whole.
engine::Image* Plate(engine::RectTransform* rt, const Color& color,
                     const engine::SpritePtr& sprite) {
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    img->sprite = sprite ? sprite : engine::ProceduralSprites::RoundedRect();
    img->type = sprite ? engine::Image::Type::Simple : engine::Image::Type::Sliced;
    img->color = color;
    return img;
}

engine::Text* Caption(engine::Transform* parent, const std::string& text, int size, Vec2 at,
                      Vec2 box, const Color& color, engine::Text::Alignment align, bool bold) {
    auto* rt = Element("Caption", parent, at, box);
    auto* t = rt->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    // Lets a press on the words reach the button behind them.
    t->raycastTarget = false;
    t->horizontalOverflow = engine::Text::Overflow::Overflow;
    rt->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.5f);
    return t;
}

engine::GameObject* Button(const std::string& name, engine::Transform* parent, Vec2 at, Vec2 size,
                           const Color& color, const std::string& text, int fontSize,
                           std::function<void()> onClick) {
    auto* rt = Element(name, parent, at, size);
    Plate(rt, color);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    rt->gameObject().AddComponent<game::ButtonScaleAnimation>();
    // The sound comes first, since the callback may close the screen. Both are optional: with no
    // audio handler the press is silent, and with an empty callback it only clicks.
    button->onClick.AddListener(rt->gameObject(), [onClick = std::move(onClick)] {
        if (game::OneShotUIAudioHandler::current)
            game::OneShotUIAudioHandler::current->PlayButtonClick();
        if (onClick) onClick();
    });
    // An empty text adds no caption at all, which BuyButton relies on to lay out its own label and
    // price.
    if (!text.empty())
        Caption(&rt->transform(), text, fontSize, {0.5f, 0.5f}, size, palette::kText,
                engine::Text::Alignment::MiddleCenter, true);
    return &rt->gameObject();
}

engine::Text* BuyButton(engine::Transform* sheet, const std::string& label,
                        std::function<void()> onClick) {
    engine::GameObject* b =
        Button("Buy", sheet, {0.5f, 0}, {320, 78}, palette::kBuy, "", 0, std::move(onClick));
    // Button centres the plate on the sheet's bottom edge. Raising it by 62 puts its 78 units of
    // height between 23 and 101 above that edge.
    b->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(0, 62);
    Caption(&b->transform(), label, 30, {0.36f, 0.5f}, {180, 60}, Color::White(),
            engine::Text::Alignment::MiddleCenter, true);
    auto* chip = Element("Price", &b->transform(), {0.78f, 0.5f}, {120, 50});
    Plate(chip, Color(0, 0, 0, 0.25f));
    Plate(Element("Cash", &chip->transform(), {0.25f, 0.5f}, {40, 26}), Color::White(),
          CashSprite());
    // The "100" only fills the label until the caller writes a price through the returned pointer.
    return Caption(&chip->transform(), "100", 26, {0.65f, 0.5f}, {60, 40}, Color::White(),
                   engine::Text::Alignment::MiddleCenter, true);
}

engine::SpritePtr ToSprite(const engine::TexturePtr& texture) {
    return engine::Sprite::Create(texture);
}

namespace {

// Samples each pixel at its centre, with x and y running from 0 to 1 whatever the size: in a 64
// wide image the first x is 0.5 / 64, about 0.008. On an image that is not square, a painter must
// correct for the stretch itself.
engine::SpritePtr Drawn(int w, int h, const std::function<Color(float x, float y)>& paint) {
    auto tex = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, paint((x + 0.5f) / w, (y + 0.5f) / h));
    tex->Apply();
    return ToSprite(tex);
}

// Turns a signed distance, negative inside the shape, into coverage. With soft 0.03, a distance of
// -0.015 gives 1, 0 gives 0.5, 0.0075 gives 0.25 and 0.015 gives 0. soft must not be zero.
float Edge(float d, float soft) {
    return engine::math::Clamp01(0.5f - d / soft);
}

}  // namespace

engine::SpritePtr RainbowSprite() {
    static engine::SpritePtr s = Drawn(256, 4, [](float x, float) {
        return game::ColorPicker::ConvertHsvToRgb(x * 360.0, 1, 1, 1);
    });
    return s;
}

// Six dabs of radius 0.13 sit 60 degrees apart on a circle of radius 0.3. Neighbouring centres are
// therefore 0.3 apart, which leaves a gap of 0.04, so no pixel belongs to two dabs and the loop
// can stop at the first hit.
engine::SpritePtr PaletteSprite() {
    static engine::SpritePtr s = Drawn(96, 96, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        Color out = Color::Clear();
        for (int i = 0; i < 6; ++i) {
            const float a = i * engine::math::Pi / 3 + 0.3f;
            const float d = std::hypot(dx - 0.3f * std::cos(a), dy - 0.3f * std::sin(a)) - 0.13f;
            if (const float cover = Edge(d, 0.03f); cover > 0) {
                out = game::ColorPicker::ConvertHsvToRgb(i * 60.0, 0.85, 1, cover);
                break;
            }
        }
        // Alpha is still zero only where no dab reached, so the white centre dab cannot paint over
        // a coloured one.
        if (out.a == 0) out = Color(1, 1, 1, Edge(std::hypot(dx, dy) - 0.1f, 0.03f));
        return out;
    });
    return s;
}

engine::SpritePtr WheelIconSprite() {
    static engine::SpritePtr s = Drawn(128, 128, [](float x, float y) {
        // The tyre covers radii 0.35 to 0.49 and the lip 0.295 to 0.345, each softened a little at
        // the edges.
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy);
        const float tyre = Edge(std::fabs(r - 0.42f) - 0.07f, 0.01f);
        const float lip = Edge(std::fabs(r - 0.32f) - 0.025f, 0.01f);
        const float hub = Edge(r - 0.09f, 0.01f);
        const float a = std::atan2(dy, dx);
        // sin(2.5a) is zero every 72 degrees, which gives five spokes. The absolute value hides
        // the sign change where atan2 jumps from 180 to -180 degrees. Multiplying by r keeps the
        // spokes about equally wide along their length, and the cut at 0.33 ends them inside the
        // lip.
        const float spoke =
            Edge(std::fabs(std::sin(a * 2.5f)) * r - 0.03f, 0.01f) * (r < 0.33f ? 1.0f : 0.0f);
        const float white = std::max({lip, hub, spoke});
        if (white > 0) return Color(1, 1, 1, white);
        return Color(0.55f, 0.6f, 0.7f, tyre);
    });
    return s;
}

engine::SpritePtr ArrowSprite(bool up) {
    static std::map<bool, engine::SpritePtr> cache;
    // A reference into the map, so the sprite assigned below stays cached for that direction.
    auto& s = cache[up];
    if (!s)
        s = Drawn(64, 64, [up](float x, float y) {
            const float v = up ? y : 1 - y;
            // A chevron: two strokes meeting at the top centre.
            const float d = std::fabs(v - (0.72f - std::fabs(x - 0.5f) * 0.9f)) - 0.07f;
            return Color(1, 1, 1, Edge(d, 0.03f) * (std::fabs(x - 0.5f) < 0.34f ? 1.0f : 0.0f));
        });
    return s;
}

engine::SpritePtr CheckerSprite() {
    static engine::SpritePtr s = Drawn(64, 64, [](float x, float y) {
        // Eight cells each way, 8 pixels wide; a cell is dark when its column and row add up to an
        // odd number.
        const bool dark = (static_cast<int>(x * 8) + static_cast<int>(y * 8)) & 1;
        return dark ? Color::Bytes(70, 78, 100) : Color::Bytes(96, 104, 128);
    });
    return s;
}

engine::SpritePtr CashSprite() {
    static engine::SpritePtr s = Drawn(64, 40, [](float x, float y) {
        // Distances past the note's half width and half height. The larger one is negative only
        // inside both, which makes the rectangle.
        const float dx = std::fabs(x - 0.5f) - 0.42f, dy = std::fabs(y - 0.5f) - 0.36f;
        const float body = Edge(std::max(dx, dy), 0.04f);
        // An "S" made of two arcs and a bar through it.
        const float cx = (x - 0.5f) * 1.6f, cy = y - 0.5f;
        const float top = std::fabs(std::hypot(cx, cy - 0.11f) - 0.11f);
        const float bottom = std::fabs(std::hypot(cx, cy + 0.11f) - 0.11f);
        // Dropping the right half of the upper ring and the left half of the lower one leaves an
        // S. The 1.0 stands for a distance far beyond the stroke's width.
        const float sLine =
            std::min(cy > 0 && cx > 0.03f ? 1.0f : top, cy < 0 && cx < -0.03f ? 1.0f : bottom);
        const float bar = std::fabs(cx) < 0.025f && std::fabs(cy) < 0.3f ? 0.0f : 1.0f;
        const float mark = std::max(Edge(sLine - 0.035f, 0.02f), 1 - bar);
        if (body <= 0) return Color::Clear();
        return Color::Lerp(Color::Bytes(60, 170, 80), Color::White(), mark * 0.95f) *
               Color(1, 1, 1, body);
    });
    return s;
}

}  // namespace scenes::customize
