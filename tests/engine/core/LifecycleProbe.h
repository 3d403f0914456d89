/*
 * Gives tests a component that writes "label.Hook" into a journal for waking, enabling, starting,
 * disabling and destruction, while the three update hooks are only counted.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

// Records every lifecycle call it receives, in order, into a shared log.
class LifecycleProbe : public Component {
  public:
    // Not owned, and must outlive the component because OnDestroy still writes to it. While it is
    // null, those hooks leave no trace.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

}  // namespace engine::testing
