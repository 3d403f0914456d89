#include "scenes/Scenes.h"

namespace scenes {

void RegisterGalleryScene(engine::SceneManager& scenes) {
    scenes.Register(kGalleryScene, "gallery", [] {});
}

}  // namespace scenes
