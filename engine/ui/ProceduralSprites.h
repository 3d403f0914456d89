#pragma once
// White interface shapes drawn in code, for widgets that have no authored artwork: tint them
// with the image colour. Each is made once and shared.
#include <memory>

namespace engine {

class Sprite;

namespace ProceduralSprites {

// A rounded rectangle with nine-slice borders, for panels and buttons.
const std::shared_ptr<Sprite>& RoundedRect();
// The outline of a rounded rectangle, nine-sliced.
const std::shared_ptr<Sprite>& RoundedFrame();
const std::shared_ptr<Sprite>& Circle();
// A ring, for radial progress and spinners.
const std::shared_ptr<Sprite>& Ring();
// A soft vertical band, brightest in the middle, for shine sweeps.
const std::shared_ptr<Sprite>& SoftBand();

}  // namespace ProceduralSprites
}  // namespace engine
