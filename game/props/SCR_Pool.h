#pragma once
// A simple object pool: one entry per template, handing out inactive instances before making
// new ones.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace game {

struct PoolEntry {
    engine::Prefab prefab;
    std::vector<engine::Ref<engine::GameObject>> list;

    // The first inactive instance, or a new one; active either way.
    engine::GameObject* GetFreeObject();
};

class SCR_Pool {
public:
    static std::vector<PoolEntry>& entries();
    // The entry of a template (by name), made on first use.
    static PoolEntry& Entry(const engine::Prefab& prefab);
    static engine::GameObject* GetFreeObject(const engine::Prefab& prefab);
    static std::vector<engine::GameObject*> GetAllObjects(const engine::Prefab& prefab);
    static void DeactivateAll();
    static void Clear();
};

}  // namespace game
