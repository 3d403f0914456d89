#pragma once
// Small composed widgets of the kit: the slider track, the "AD" tag, the currency badge and the
// customisation cards' buy button.
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {
class SimpleSlider;
}

namespace game::kit {

// A slider track with its filled bar and a round knob, `width` long, centred at `position` of
// its parent; the slider reports 0..1 (the caller keeps the bar's fill in step).
struct SliderParts {
    game::SimpleSlider* slider = nullptr;
    engine::Image* bar = nullptr;
};
SliderParts SliderTrack(engine::Transform& parent, engine::Vec2 position, float width);

// The small "AD" tag of a rewarded offer, in a corner of a button.
void AdBadge(engine::Transform& button);

// A round icon badge with a glyph drawn as text ("$", "◆").
engine::RectTransform* Coin(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 pos, float size, bool diamond);

// The buy button at the foot of a customisation card: what it does on the left, the price on a
// chip at the right. Returns the price label.
engine::Text* BuyButton(engine::Transform& sheet, const std::string& label,
                        std::function<void()> onClick);

}  // namespace game::kit
