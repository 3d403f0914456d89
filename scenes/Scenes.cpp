/*
 * Passes one scene manager to seven registration functions in turn, so a caller needs a single
 * call.
 */
#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    RegisterMenuScene(scenes);
    RegisterPlayScene(scenes);
    RegisterGalleryScene(scenes);
    RegisterSandboxScene(scenes);
    RegisterCoursesScene(scenes);
    RegisterGarageScenes(scenes);
    RegisterScreensShowcase(scenes);
}

}  // namespace scenes
