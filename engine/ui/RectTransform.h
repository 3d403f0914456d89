#pragma once
// Layout of an interface element inside its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Stretches to fill the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(const Vec2& min, const Vec2& max);
};

}  // namespace engine
