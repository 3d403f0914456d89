/*
 * Turns a template into live objects: it creates a root in the current world, poses it, then lets
 * the template's build function fill it in, all inside one world batch.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab, parent ? parent->position() : Vec3(0),
                       parent ? parent->rotation() : math::Identity(), parent);
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    World& world = Engine::Current().world();
    if (!prefab) {
        Log::Error("Instantiate: the template \"" + prefab.name + "\" is empty.");
        return nullptr;
    }
    world.BeginBatch();
    GameObject* root = world.CreateObject(prefab.name + "(Clone)", parent);
    // Set after parenting and before build runs, as a world pose, so the build function finds the
    // root already in place.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    prefab.build(*root);
    world.EndBatch();
    return root;
}

}  // namespace engine
