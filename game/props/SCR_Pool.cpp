/*
 * Keeps one process-wide list of entries, matched by template name, and reuses instances through
 * them. Being inactive is what marks an instance as free, so users hand one back by deactivating
 * it.
 */
#include "game/props/SCR_Pool.h"

#include <algorithm>

namespace game {

using namespace engine;

GameObject* PoolEntry::GetFreeObject() {
    // Instances destroyed elsewhere (a scene change) drop out of the list.
    std::erase_if(list, [](const Ref<GameObject>& o) { return !o; });
    for (auto& o : list)
        if (!o->activeSelf()) {
            o->SetActive(true);
            return o.Get();
        }
    GameObject* made = Instantiate(prefab);
    list.emplace_back(made);
    return made;
}

std::vector<PoolEntry>& SCR_Pool::entries() {
    static std::vector<PoolEntry> pool;
    return pool;
}

PoolEntry& SCR_Pool::Entry(const Prefab& prefab) {
    auto& all = entries();
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const PoolEntry& e) { return e.prefab.name == prefab.name; });
    if (it != all.end()) return *it;
    // Growing the vector can move its entries, so a reference from an earlier Entry call must not
    // be kept across this one.
    all.push_back({prefab, {}});
    return all.back();
}

GameObject* SCR_Pool::GetFreeObject(const Prefab& prefab) { return Entry(prefab).GetFreeObject(); }

// Returns active and inactive instances alike; asking about a new template adds an empty entry.
std::vector<GameObject*> SCR_Pool::GetAllObjects(const Prefab& prefab) {
    std::vector<GameObject*> out;
    for (auto& o : Entry(prefab).list)
        if (o) out.push_back(o.Get());
    return out;
}

void SCR_Pool::DeactivateAll() {
    for (auto& e : entries())
        for (auto& o : e.list)
            if (o) o->SetActive(false);
}

void SCR_Pool::Clear() { entries().clear(); }

}  // namespace game
