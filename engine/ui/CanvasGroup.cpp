#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State state) {
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled() || !g->IsAlive()) continue;
        if (g->ignoreParentGroups) state = State{};
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->ParentObject()) chain.push_back(o);
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(**it, state);
    return state;
}

}  // namespace engine
