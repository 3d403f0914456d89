#include "scenes/Scenes.h"

namespace scenes {

void RegisterSandboxScene(engine::SceneManager& scenes) {
    scenes.Register(kSandboxScene, "sandbox", [] {});
}

}  // namespace scenes
