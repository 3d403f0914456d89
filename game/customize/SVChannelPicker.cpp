/*
 * Multiplies a four-corner gradient into the image's vertices and keeps a marker in step with a
 * normalised pair. Initalize must run first, as it finds the image to refresh and measures the
 * half size used for both touches and set values. UpdateColor changes one corner, and the gradient
 * shows it when ModifyMesh next runs.
 */
#include "game/customize/SVChannelPicker.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Laid out size when there is one, else the authored size.
engine::Vec2 HalfSize(const engine::RectTransform& rt) {
    const engine::Vec2 laid = rt.rect().size();
    return (laid.x > 0 && laid.y > 0 ? laid : rt.sizeDelta) * 0.5f;
}
}  // namespace

using engine::Color;
using engine::Vec2;

namespace {
Color LerpColor(const Color& a, const Color& b, float s) {
    return a + (b - a) * s;
}
// Rounds to the nearest of 256 levels after clamping: 0.5 becomes 128/255.
float Byte(float v) {
    return std::round(engine::math::Clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}
}  // namespace

Color SVChannelPicker::Bilerp(const Color& a1, const Color& a2, const Color& b1, const Color& b2,
                              Vec2 t) {
    // x blends from the second colour of each pair to the first, then y blends from the b pair to
    // the a pair. So (1, 1) gives a1, (0, 1) a2, (1, 0) b1 and (0, 0) b2.
    return LerpColor(LerpColor(b2, b1, t.x), LerpColor(a2, a1, t.x), t.y);
}

void SVChannelPicker::Initalize() {
    if (rectTransform) haflSizeDelta = HalfSize(*rectTransform);
    image = GetComponent<engine::Image>();
}

void SVChannelPicker::UpdateColor(const Color& color, bool dirty) {
    m_bottomLeftColor = color;
    // The colour is stored either way; without dirty no rebuild is requested here.
    if (dirty && image) {
        image->SetVerticesDirty();
        image->SetMaterialDirty();
    }
}

void SVChannelPicker::ModifyMesh(engine::UiMesh& mesh) {
    if (!enabled()) return;
    for (engine::UiVertex& v : mesh.vertices) {
        const Color g =
            Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor, v.uv);
        // Multiplying keeps the tint and alpha the vertices already carry.
        const Color c = v.color * g;
        v.color = Color(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    }
}

void SVChannelPicker::Evaluate(Vec2 touchPosition) {
    Vec2 local(0);
    if (!rectTransform || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              *rectTransform, touchPosition, camera.Get(), local))
        local = Vec2(0);
    const Vec2 h = haflSizeDelta;
    // Each axis is clamped by itself, so a drag outside still follows the other axis. With half
    // sizes of 50, (75, -25) becomes (50, -25) and reads as (1, 0.25).
    local.x = engine::math::Clamp(local.x, -h.x, h.x);
    local.y = engine::math::Clamp(local.y, -h.y, h.y);
    if (pointerRectTransform) pointerRectTransform->anchoredPosition = local;
    pointerNormalizedPosition = Vec2(engine::math::InverseLerp(-h.x, h.x, local.x),
                                     engine::math::InverseLerp(-h.y, h.y, local.y));
    if (OnValueChanged) OnValueChanged();
}

// The pair is not clamped, so values outside 0 to 1 would place the marker outside the square.
void SVChannelPicker::setNormalizedValue(Vec2 value) {
    pointerNormalizedPosition = value;
    const Vec2 h = haflSizeDelta;
    if (pointerRectTransform)
        pointerRectTransform->anchoredPosition =
            Vec2(engine::math::Lerp(-h.x, h.x, value.x), engine::math::Lerp(-h.y, h.y, value.y));
    if (OnValueChanged) OnValueChanged();
}

}  // namespace game
