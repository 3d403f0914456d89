#pragma once
// The picker's hue bar: a horizontal strip with a marker, turning touches into a hue as a
// fraction of a full turn (0 at the left end).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class HChannelSlider : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Vec2 haflSizeDelta{0};
    float pointerAnchorPosY = 0;
    engine::TexturePtr textureRainbow;
    float normalizedPositionX = 0;
    std::function<void()> OnValueChanged;

    float normalizedValue() const { return normalizedPositionX; }
    void setNormalizedValue(float value);

    void Initalize();
    void Evaluate(engine::Vec2 touchPosition);

    void OnPointerDown(engine::PointerEventData& e) override { Evaluate(e.position); }
    void OnDrag(engine::PointerEventData& e) override { Evaluate(e.position); }
};

}  // namespace game
