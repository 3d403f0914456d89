#include "game/props/ClampScore.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

void ClampScore::Update() {
    Camera* cam = Camera::main();
    if (!goScore || !cam) return;
    Vec3 screen = cam->WorldToScreenPoint(transform().position() + offset);
    // Under a canvas the label lives in canvas units: the screen point goes through its
    // parent's rectangle, which knows the canvas's placement and scale.
    Transform& label = goScore->transform();
    Transform* parent = label.parent();
    auto* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    Vec2 local;
    if (area && area->ScreenPointToLocal(Vec2(screen), local)) {
        label.SetLocalPosition(Vec3(local, label.localPosition().z));
        return;
    }
    label.SetPosition(Vec3(screen.x, screen.y, 0));
}

}  // namespace game
