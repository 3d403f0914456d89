#include "scenes/Scenes.h"

namespace scenes {

void RegisterCoursesScene(engine::SceneManager& scenes) {
    scenes.Register(kCoursesScene, "courses", [] {});
}

}  // namespace scenes
