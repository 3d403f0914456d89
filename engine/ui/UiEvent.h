#pragma once
// A multi-listener callback for widgets (a button's click, a toggle's change). Listeners are
// added and removed by id; a listener bound to an owner object stops being called once the
// owner is destroyed, so screens never have to unsubscribe by hand.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) { return Add(std::move(listener), nullptr); }
    int AddListener(const Object& owner, Listener listener) {
        return Add(std::move(listener), owner.GetLifeline());
    }
    bool RemoveListener(int id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it->id == id) {
                slots_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { slots_.clear(); }
    int listenerCount() const { return static_cast<int>(slots_.size()); }

    // Listeners added or removed while invoking take effect from the next call.
    void Invoke(Args... args) {
        std::vector<Slot> snapshot = slots_;
        for (Slot& s : snapshot) {
            if (s.owned && !s.owner->object) {
                RemoveListener(s.id);
                continue;
            }
            s.call(args...);
        }
    }

  private:
    struct Slot {
        int id;
        Listener call;
        std::shared_ptr<Lifeline> owner;
        bool owned;
    };
    int Add(Listener listener, std::shared_ptr<Lifeline> owner) {
        bool owned = owner != nullptr;
        slots_.push_back({++lastId_, std::move(listener), std::move(owner), owned});
        return lastId_;
    }
    std::vector<Slot> slots_;
    int lastId_ = 0;
};

}  // namespace engine
