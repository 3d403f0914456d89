#pragma once
namespace engine {
class Transform;
}

namespace scenes {
// Fills a canvas with one of each interface widget.
void BuildWidgetGallery(engine::Transform& canvasRoot);
}  // namespace scenes
