#include "scenes/Scenes.h"

#include "scenes/menu/CustomizeShowroom.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    RegisterMenuScene(scenes);
    RegisterPlayScene(scenes);
    RegisterGalleryScene(scenes);
    RegisterSandboxScene(scenes);
    RegisterCoursesScene(scenes);
    RegisterCustomizeScenes(scenes);
}

}  // namespace scenes
