/*
 * Folds the canvas groups of an object and its parents into one alpha and two flags. Combined
 * gathers the chain upwards but applies it from the outermost object down, since a group can
 * discard what was inherited.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State state) {
    std::vector<CanvasGroup*> groups;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) groups.push_back(g);
    return Apply(groups, state);
}

CanvasGroup::State CanvasGroup::Apply(const std::vector<CanvasGroup*>& groups, State state) {
    for (CanvasGroup* g : groups) {
        if (!g->enabled() || g->IsDestroyRequested()) continue;
        // Reset before the group's own values are applied: inherited alpha 0.5 with own alpha 0.8
        // gives 0.8 here, 0.4 otherwise.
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
