#pragma once
// The interface kit: laid-out boxes, fills, plates and text in the house style, used by the
// screens of every scene. Buttons are in KitButton.h, the artwork drawn in code in Art.h, the
// colours in Palette.h.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/Palette.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::kit {

// An empty interface object under `parent`.
engine::GameObject* UiObject(const std::string& name, engine::Transform& parent);
// Fills the part of the parent between two anchor points, inset by `pad` units.
engine::RectTransform* Box(const std::string& name, engine::Transform& parent, engine::Vec2 min,
                           engine::Vec2 max, float pad = 0);
// A fixed size at `position` from an anchor point of the parent, placed by its `pivot` (its
// centre unless told).
engine::RectTransform* At(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size,
                          engine::Vec2 pivot = {0.5f, 0.5f});
engine::RectTransform* Stretch(const std::string& name, engine::Transform& parent);

// A flat colour (or a sprite, sliced when it has borders) that lets taps through.
engine::Image* Fill(engine::RectTransform* r, const engine::Color& color,
                    const engine::SpritePtr& sprite = nullptr);
// A rounded plate.
engine::Image* Plate(engine::RectTransform* r, const engine::Color& color);
// A rounded plate that takes the taps, so nothing behind it (a showroom's drag, a list's
// scroll) answers them.
engine::Image* Panel(engine::RectTransform* r, const engine::Color& color);
// A rounded plate with a thin lighter frame: the cards of the screens.
engine::Image* Card(engine::RectTransform* r, const engine::Color& color,
                    const engine::Color& edge = kCardEdge);

// One line of bold text that may run past its box.
engine::Text* Write(engine::RectTransform* r, const std::string& text, int size,
                    const engine::Color& color = engine::Color::White(),
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter,
                    bool bold = true);
// Regular text that wraps inside its box.
engine::Text* Prose(engine::RectTransform* r, const std::string& text, int size,
                    const engine::Color& color = engine::Color::White(),
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter);
// Bold text with a soft shadow over the whole parent.
engine::Text* Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, const engine::Color& color = engine::Color::White());
// Text with a soft shadow in a box of its own, centred at `at` (an anchor point of the parent).
engine::Text* Caption(engine::Transform& parent, const std::string& text, int size, engine::Vec2 at,
                      engine::Vec2 box, const engine::Color& color,
                      engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter,
                      bool bold = false);

// A full-screen backdrop reaching past the parent's edges (a screen drawn smaller above the
// banner ad still dims the whole window); it takes the taps meant for what is behind it.
engine::Image* Backdrop(engine::Transform& parent, const engine::Color& color,
                        const std::string& name = "Backdrop");
// A dark veil reaching past the parent's edges, so a popup's slide never uncovers them; it
// swallows the taps behind the popup.
engine::RectTransform* Veil(engine::Transform& parent, float alpha = 0.72f);
// A full-screen, invisible input blocker, inactive until a screen raises it.
engine::GameObject* Blocker(engine::Transform& parent);
// The object's canvas group, added when it has none.
engine::CanvasGroup* Group(engine::GameObject& o);

}  // namespace game::kit
