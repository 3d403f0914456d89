/*
 * Remembers the chosen control scheme and passes it to the on-screen canvas in either order: a
 * scheme set before a canvas exists is shown when one is attached.
 */
#include "engine/controls/DrivingControls.h"

#include "engine/controls/PlayerCanvas.h"
#include "engine/core/Engine.h"

namespace engine {

DrivingControls& DrivingControls::Current() {
    return Engine::Current().System<DrivingControls>();
}

bool DrivingControls::SetMobileController(int index) {
    if (index < 0 || index > 3) return false;
    scheme_ = index;
    if (canvas_) canvas_->ShowScheme(mobileController());
    return true;
}

MobileControlScheme DrivingControls::mobileController() const {
    return MobileControlScheme(scheme_);
}

// Null detaches the canvas but keeps the scheme.
void DrivingControls::SetCanvas(PlayerCanvas* canvas) {
    canvas_ = canvas;
    if (canvas) canvas->ShowScheme(mobileController());
}

}  // namespace engine
