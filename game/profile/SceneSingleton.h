#pragma once
// Base of the components that exist once and survive scene loads. `Instance` finds or creates
// the one instance; a copy brought by a later scene load deactivates and destroys itself.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/profile/TypeName.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
  public:
    bool dontDestroyOnLoad = true;

    static T* Instance() {
        bool found = false;
        if (!instance) {
            instance = engine::FindFirstObjectByType<T>();
            found = true;
        }
        if (!instance) {
            engine::GameObject* o = engine::GameObject::Create(TypeName<T>());
            instance = o->AddComponent<T>();
        }
        if (found && instance && instance->dontDestroyOnLoad)
            engine::DontDestroyOnLoad(instance->gameObject());
        return instance.Get();
    }

    static bool IsInstanceExisting() { return static_cast<bool>(instance); }

    void Awake() override {
        if (instance) {
            if (instance.Get() == this) return;
            isDuplicateIntance = true;
            // Out of sight at once: destruction takes effect at the end of the frame, and a
            // copy still active would be drawn (and updated) until then.
            gameObject().SetActive(false);
            engine::Destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
    }

  protected:
    static inline engine::Ref<T> instance;
    bool isDuplicateIntance = false;
};

}  // namespace game
