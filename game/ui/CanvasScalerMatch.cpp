#include "game/ui/CanvasScalerMatch.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace game {

void CanvasScalerMatch::OnEnable() {
    state_ = -1;
    Apply(true);
}

void CanvasScalerMatch::LateUpdate() {
    Apply(false);
}

void CanvasScalerMatch::Apply(bool log) {
    // The canvas's own window size when it has one; then the main camera, then the screen.
    float aspect = 0;
    for (const auto& scaler : arAanvasScaler)
        if (auto* canvas = scaler ? scaler->GetComponent<engine::Canvas>() : nullptr)
            if (engine::Vec2 s = canvas->size(); s.x > 0 && s.y > 0) aspect = s.x / s.y;
    if (aspect <= 0) {
        engine::Camera* camera = engine::Camera::main();
        aspect = camera ? camera->aspect()
                        : static_cast<float>(engine::Screen::width) /
                              static_cast<float>(std::max(1, engine::Screen::height));
    }
    bool tablet = aspect >= kTabletAspect;
    // A landscape window narrower than the reference's 16:9 (4:3, say) matches the width too,
    // so the reference's width always fits.
    bool height = tablet && !(aspect > 1 && aspect < kWideAspect);
    int state = (tablet ? 1 : 0) | (height ? 2 : 0);
    if (state == state_) return;
    state_ = state;
    if (log) engine::Log::Info(tablet ? "man may tinh bang" : "man dien thoai");
    for (const auto& scaler : arAanvasScaler)
        if (scaler) scaler->matchWidthOrHeight = height ? 1.0f : 0.0f;
}

}  // namespace game
