/*
 * Gives the engine an analytics client and implements the local one, which turns calls into JSON
 * entries for the journal. Get() installs that local client if none is present, so call Install
 * first to use another.
 */
#include "engine/sdk/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UnavailableOther";
}

Analytics& Analytics::Get() {
    Engine& e = Engine::Current();
    if (auto* client = e.FindSystem<Analytics>()) return *client;
    e.InstallSystem<Analytics>(std::make_unique<LocalAnalytics>());
    return *e.FindSystem<Analytics>();
}

void Analytics::Install(std::unique_ptr<Analytics> client) {
    Engine::Current().InstallSystem<Analytics>(std::move(client));
}

// The local service is available when its journal can be written.
void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The callback is moved into the task because this call returns before the check runs. A null
    // callback is accepted, and the journal is still opened.
    MainThreadDispatcher::Get().After(kDependencyCheckSeconds, [done = std::move(done)] {
        bool writable = AnalyticsJournal::Get().Open();
        if (done) done(writable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json entry;
    entry["event"] = name;
    // Starts as an object so that an event without parameters writes {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visit keeps the stored type, so numbers are not turned into strings. If a name repeats,
    // the last value wins.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    entry["params"] = std::move(params);
    AnalyticsJournal::Get().Write(std::move(entry));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsJournal::Get().Write({{"user_property", name}, {"value", value}});
}

void LocalAnalytics::SetUserId(const std::string& id) {
    // The doubled braces make an object with one key; single braces would make an array of two
    // strings.
    AnalyticsJournal::Get().Write({{"user_id", id}});
}

}  // namespace engine
