#include "game/props/ClampScore.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

using namespace engine;

void ClampScore::Update() {
    Camera* cam = Camera::main();
    if (!goScore || !cam) return;
    Vec3 screen = cam->WorldToScreenPoint(transform().position() + offset);
    goScore->transform().SetPosition(Vec3(screen.x, screen.y, 0));
}

}  // namespace game
