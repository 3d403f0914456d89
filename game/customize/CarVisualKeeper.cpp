/*
 * Finds the renderers of a wheel by child position under its mount, and gives one physics material
 * to the body colliders. The two helpers accept null and pass it on, so a missing child ends as a
 * null result without a check at each step.
 */
#include "game/customize/CarVisualKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
engine::MeshRenderer* RendererOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}
engine::Transform* ChildOf(engine::Transform* t, int index) {
    return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}
}  // namespace

void CarVisualKeeper::GetWheelRenderer(int idx, engine::MeshRenderer*& rimRenderer,
                                       engine::MeshRenderer*& tireRenderer,
                                       engine::MeshRenderer*& discRenderer) const {
    // Cleared before the index check, so a bad idx or an empty mount yields three nulls and not
    // the caller's old pointers.
    rimRenderer = tireRenderer = discRenderer = nullptr;
    if (idx < 0 || idx >= static_cast<int>(wheelPositions.size()) || !wheelPositions[idx]) return;
    engine::Transform* mount = &wheelPositions[idx]->transform();
    engine::Transform* rim = ChildOf(mount, 0);
    rimRenderer = RendererOf(rim);
    tireRenderer = RendererOf(ChildOf(mount, 1));
    // Searched under the rim, not the mount: without a rim there is no disc either.
    discRenderer = RendererOf(ChildOf(rim, 0));
}

void CarVisualKeeper::SetColliderMaterial(const engine::PhysicsMaterialPtr& material) {
    for (auto& c : meshColliders)
        if (c) c->SetSharedMaterial(material);
}

}  // namespace game
