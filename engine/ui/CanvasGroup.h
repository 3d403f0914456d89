#pragma once
// Alpha, interactivity and ray-cast blocking for a whole branch of the interface. Nested
// groups multiply their alpha and combine their flags, unless a group ignores its parents.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on `object` and its parents.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& object);
    // Folds one object's groups into the state inherited from its parent.
    static State Apply(const GameObject& object, State inherited);
    static State Apply(const std::vector<CanvasGroup*>& groups, State inherited);
};

}  // namespace engine
