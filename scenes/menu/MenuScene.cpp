#include "scenes/Scenes.h"

namespace scenes {

void RegisterMenuScene(engine::SceneManager& scenes) {
    scenes.Register(kMenuScene, "menu", [] {});
}

}  // namespace scenes
