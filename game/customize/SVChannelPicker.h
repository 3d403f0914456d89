#pragma once
// The picker's saturation/value square: recolours its image with a bilinear gradient of four
// corner colours (one of them the current pure hue) and turns touches into a normalised
// (saturation, value) pair. Positions are local to the square, whose pivot is its centre.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

class SVChannelPicker : public engine::BaseMeshEffect,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler {
  public:
    // Each corner colour lands at the texture coordinate noted beside it.
    engine::Color m_topLeftColor = engine::Color::White();      // (1, 0)
    engine::Color m_topRightColor = engine::Color::White();     // (0, 0)
    engine::Color m_bottomRightColor = engine::Color::White();  // (0, 1)
    engine::Color m_bottomLeftColor = engine::Color::White();   // (1, 1): the pure hue
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Vec2 haflSizeDelta{0};
    engine::Vec2 pointerNormalizedPosition{0};
    engine::Ref<engine::Image> image;
    std::function<void()> OnValueChanged;

    engine::Vec2 normalizedValue() const { return pointerNormalizedPosition; }
    void setNormalizedValue(engine::Vec2 value);

    void UpdateColor(const engine::Color& color, bool dirty);
    void Initalize();
    void Evaluate(engine::Vec2 touchPosition);
    static engine::Color Bilerp(const engine::Color& a1, const engine::Color& a2,
                                const engine::Color& b1, const engine::Color& b2, engine::Vec2 t);

    void OnPointerDown(engine::PointerEventData& e) override { Evaluate(e.position); }
    void OnDrag(engine::PointerEventData& e) override { Evaluate(e.position); }
    void ModifyMesh(engine::UiMesh& mesh) override;
};

}  // namespace game
