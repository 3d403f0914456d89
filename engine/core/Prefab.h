#pragma once
// Templates: named recipes that build an object hierarchy, instantiated under a parent.
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    // Adds components and children to the freshly created root.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy named "<name>(Clone)"; creation hooks run once the whole copy exists.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
