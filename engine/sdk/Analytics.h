#pragma once
// The analytics client: named events with typed parameters, user properties and the user
// identifier, after an asynchronous check of the client's platform dependencies.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class Analytics : public EngineSystem {
  public:
    // The running engine's client; the local journal unless another was installed.
    static Analytics& Get();
    static void Install(std::unique_ptr<Analytics> client);

    // `done` runs on the main thread, later, with the outcome of the check.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

// Appends events, user properties and the user identifier to the analytics journal.
class LocalAnalytics : public Analytics {
  public:
    static constexpr double kDependencyCheckSeconds = 0.1;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
};

}  // namespace engine
