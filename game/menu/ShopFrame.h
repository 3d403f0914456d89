#pragma once
// One tile of the shop that animates in when the shop opens; `delay` is its place in the
// entrance order.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class ShopFrame : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float delay = 0;
};

}  // namespace game
