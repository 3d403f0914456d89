#include "scenes/Scenes.h"

namespace scenes {

void RegisterPlayScene(engine::SceneManager& scenes) {
    scenes.Register(kPlayScene, "play", [] {});
}

}  // namespace scenes
