/*
 * Places child i at `i * padding` turned by this object's rotation, so child 0 lands on its own
 * position.
 */
#include "game/props/TransformAligner.h"

#include "engine/core/Transform.h"

namespace game {

using namespace engine;

void TransformAligner::OnValidate() {
    if (!apply) return;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->SetPosition(t.position() + t.rotation() * (padding * float(i)));
}

}  // namespace game
