/*
 * Keeps one analytics object alive across scene loads and sends named events and user properties
 * through it. Awake claims the instance, Start asks the client to check its dependencies, and a
 * good answer marks the object ready, tells the listener and starts remote configuration. Until
 * then both send methods return without sending.
 */
#include "game/services/TrackerController.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/DeviceInfo.h"
#include "game/services/RemoteConfigControl.h"

namespace game {

using engine::Log;

TrackerController* TrackerController::Instance() {
    if (!instance) instance = engine::FindFirstObjectByType<TrackerController>();
    return instance.Get();
}

void TrackerController::Awake() {
    if (instance && instance.Get() != this) {
        gameObject().SetActive(false);  // gone from this frame on, not only at its end
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    parameterNames.clear();
    parameterValues.clear();
    engine::Analytics::Get().SetUserId(engine::DeviceInfo::DeviceUniqueIdentifier());
    engine::DontDestroyOnLoad(gameObject());
}

void TrackerController::Start() {
    // A duplicate turned away in Awake must not start a second dependency check.
    if (instance.Get() != this) return;
    engine::Ref<TrackerController> self(this);
    engine::Analytics::Get().CheckAndFixDependenciesAsync([self](engine::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void TrackerController::OnDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                   engine::DependencyStatusName(status));
        Log::Info("Analytics unavailable.");
        return;
    }
    // A repeated good answer stops here, so the listener and the remote configuration start are
    // not run again.
    if (ready) return;
    ready = true;
    if (onReady) onReady();
    RemoteConfigControl::Instance()->InitializeRemoteConfig();
}

TrackerController::FieldList TrackerController::Kept(const FieldList& fields) {
    FieldList kept;
    // Dropping empty and NONE values closes the gaps, so later fields move up a place.
    for (const auto& f : fields)
        if (!f.second.empty() && f.second != kNone) kept.push_back(f);
    return kept;
}

void TrackerController::SendEvent(const FieldList& fields) {
    if (!ready) return;
    FieldList kept = Kept(fields);
    if (kept.empty()) return;
    parameterNames.clear();
    parameterValues.clear();
    std::vector<engine::AnalyticsParameter> parameters;
    for (size_t i = 1; i < kept.size(); ++i) {
        parameterNames.push_back(kept[i].first);
        parameterValues.push_back(kept[i].second);
        parameters.emplace_back(kept[i].first, kept[i].second);
    }
    // The event is named by the first kept field's value, not its key: {type: "win", mode: "NONE",
    // level: "4"} sends "win" with level = "4".
    engine::Analytics::Get().LogEvent(kept.front().second, parameters);
}

void TrackerController::SendUserProperty(const FieldList& fields) {
    if (!ready) return;
    // The property is named by the first field and valued by the second, as given.
    if (fields.size() < 2) return;
    engine::Analytics::Get().SetUserProperty(fields[0].second, fields[1].second);
}

}  // namespace game
