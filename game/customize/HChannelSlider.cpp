/*
 * Keeps the marker and the hue fraction in step from both sides: Evaluate derives them from a
 * screen point, setNormalizedValue from a given fraction, and both then raise OnValueChanged.
 * Initalize has to run first, because both rely on the half size it measures.
 */
#include "game/customize/HChannelSlider.h"

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Laid out size when there is one, else the authored size.
engine::Vec2 HalfSize(const engine::RectTransform& rt) {
    const engine::Vec2 laid = rt.rect().size();
    return (laid.x > 0 && laid.y > 0 ? laid : rt.sizeDelta) * 0.5f;
}
}  // namespace

using engine::Vec2;

void HChannelSlider::Initalize() {
    if (rectTransform) haflSizeDelta = HalfSize(*rectTransform);
    // The marker only moves sideways, so its authored height is kept for every later placement.
    if (pointerRectTransform) pointerAnchorPosY = pointerRectTransform->anchoredPosition.y;
    if (auto* img = GetComponent<engine::Image>(); img && img->sprite)
        textureRainbow = img->sprite->texture;
}

void HChannelSlider::Evaluate(Vec2 touchPosition) {
    Vec2 local(0);
    if (!rectTransform || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              *rectTransform, touchPosition, camera.Get(), local))
        local = Vec2(0);
    // Drags beyond the strip stick to its ends. With a half width of 100, a local x of 150 gives 1
    // and -50 gives 0.25; a failed conversion counts as the centre, 0.5.
    const float x = engine::math::Clamp(local.x, -haflSizeDelta.x, haflSizeDelta.x);
    if (pointerRectTransform) pointerRectTransform->anchoredPosition = Vec2(x, pointerAnchorPosY);
    normalizedPositionX = engine::math::InverseLerp(-haflSizeDelta.x, haflSizeDelta.x, x);
    if (OnValueChanged) OnValueChanged();
}

void HChannelSlider::setNormalizedValue(float value) {
    normalizedPositionX = value;
    if (pointerRectTransform)
        pointerRectTransform->anchoredPosition =
            Vec2(engine::math::Lerp(-haflSizeDelta.x, haflSizeDelta.x, value), pointerAnchorPosY);
    if (OnValueChanged) OnValueChanged();
}

}  // namespace game
