/*
 * Finds the root of nested canvases, registers enabled ones with the UiSystem and computes pixels
 * per canvas unit for a screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().ParentObject(); o; o = o->ParentObject())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first match, so the topmost enabled canvas wins; disabled ones are
    // passed over.
    for (GameObject* o = gameObject().ParentObject(); o; o = o->ParentObject())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

void Canvas::OnEnable() {
    Engine& e = Engine::Current();
    e.System<UiSystem>().Register(*this);
    e.System<EventSystem>();  // a canvas on screen means pointers must reach it
}

void Canvas::OnDisable() {
    if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>()) ui->Unregister(*this);
}

float CanvasScaler::ComputeScale(const Vec2& screen) const {
    // The floor keeps a zero or negative factor from producing a scale of zero or less.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    if (uiScaleMode == ScaleMode::ShortSide)
        return std::min(screen.x, screen.y) /
               std::min(referenceResolution.x, referenceResolution.y);
    // With reference 1080x1920, screen 2160x1920 and match 0.5, logW is 1 and logH is 0, giving
    // 2^0.5, about 1.41.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
