#pragma once
// The remote configuration client: defaults by key, a fetch of the publisher's values, and an
// activation that puts the fetched values in force. The fetch itself belongs to the backend
// and may run on another thread; its result is always delivered on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/EngineSystem.h"

namespace engine {

using ConfigDefault = std::variant<int64_t, double, std::string, bool>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;
using ConfigValues = std::map<std::string, std::string>;  // key -> value as text

enum class ConfigValueSource { Static, Default, Remote };

// One value, readable as any type; text that does not read as the type gives 0.
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ConfigValueSource source)
        : text_(std::move(text)), source_(source) {}

    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    const std::string& StringValue() const { return text_; }
    ConfigValueSource Source() const { return source_; }

  private:
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::Static;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    DateTime throttledEndTime;  // UTC
    DateTime fetchTime;         // UTC, of the last successful fetch
};

// How a fetch request ended.
struct FetchResult {
    enum class Outcome { Completed, Faulted, Canceled };
    Outcome outcome = Outcome::Completed;
    std::string error;
    bool IsCanceled() const { return outcome == Outcome::Canceled; }
    bool IsFaulted() const { return outcome == Outcome::Faulted; }
    bool IsCompleted() const { return outcome == Outcome::Completed; }
};

class RemoteConfig : public EngineSystem {
  public:
    using FetchDone = std::function<void(const FetchResult&)>;

    // The running engine's client; the data folder's published file unless another was
    // installed.
    static RemoteConfig& Get();
    static void Install(std::unique_ptr<RemoteConfig> client);

    void SetDefaultsAsync(const ConfigDefaults& defaults);
    // Asks for the publisher's values unless the last successful fetch is younger than
    // `cacheExpirationSeconds`; `done` runs on the main thread.
    void FetchAsync(double cacheExpirationSeconds, FetchDone done);
    // Puts the last fetched values in force; false when there was nothing new.
    bool ActivateAsync();
    const ConfigInfo& Info() const { return info_; }
    ConfigValue GetValue(const std::string& key) const;

  protected:
    // Starts the backend's request; it must end in exactly one FinishFetch, on the main thread.
    virtual void StartFetch() = 0;

    // What a backend reports when a request ends.
    struct FetchReport {
        FetchResult result;
        LastFetchStatus status = LastFetchStatus::Failure;
        FetchFailureReason reason = FetchFailureReason::Error;
        std::optional<ConfigValues> values;  // with a successful fetch
        DateTime throttledEndTime;
    };
    void FinishFetch(FetchReport report);
    bool FetchInFlight() const { return !waiting_.empty(); }

  private:
    ConfigValues defaults_;
    ConfigValues active_;
    std::optional<ConfigValues> fetched_;
    ConfigInfo info_;
    std::optional<double> lastSuccessRealtime_;
    std::vector<FetchDone> waiting_;
};

// Reads the values of a published configuration text: an object of values by key. Numbers,
// texts and booleans become their text; nested values their JSON text.
std::optional<ConfigValues> ParsePublishedConfig(const std::string& text, std::string& error);

}  // namespace engine
