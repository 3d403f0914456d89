#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin = min;
    anchorMax = max;
}

}  // namespace engine
