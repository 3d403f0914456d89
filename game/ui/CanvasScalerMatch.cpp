#include "game/ui/CanvasScalerMatch.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace game {

void CanvasScalerMatch::OnEnable() {
    // Without a main camera the screen's own proportions decide.
    engine::Camera* camera = engine::Camera::main();
    float aspect = camera ? camera->aspect()
                          : static_cast<float>(engine::Screen::width) /
                                static_cast<float>(std::max(1, engine::Screen::height));
    bool tablet = aspect >= kTabletAspect;
    engine::Log::Info(tablet ? "man may tinh bang" : "man dien thoai");
    for (const auto& scaler : arAanvasScaler)
        if (scaler) scaler->matchWidthOrHeight = tablet ? 1.0f : 0.0f;
}

}  // namespace game
