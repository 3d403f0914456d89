#include "scenes/gallery/WidgetGallery.h"

namespace scenes {
void BuildWidgetGallery(engine::Transform& /*canvasRoot*/) {}
}  // namespace scenes
