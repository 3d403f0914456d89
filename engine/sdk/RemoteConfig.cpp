/*
 * Keeps remote settings in three layers: fetched values waiting for activation, active values, and
 * the defaults. FetchAsync starts a request or joins the one under way, and the client answers
 * through FinishFetch, which stores the values and calls everyone waiting. Fetched values stay
 * invisible to GetValue until ActivateAsync moves them into use. All values are held as text and
 * converted when read.
 */
#include "engine/sdk/RemoteConfig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/JsonValue.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/store/JsonRecord.h"

namespace engine {
namespace {

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string DefaultText(const ConfigDefault& value) {
    struct {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        // The JSON writer gives a short form that reads back to the same number, such as "0.5",
        // where std::to_string would give "0.500000" and lose small digits.
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    } text;
    return std::visit(text, value);
}

}  // namespace

// Whole numbers are parsed as integers to keep full 64-bit precision; anything else goes through
// DoubleValue. So "42" gives 42, "1.9e1" gives 19, "-2.7" gives -2 and "abc" gives 0.
int64_t ConfigValue::LongValue() const {
    std::string t = Trimmed(text_);
    if (t.empty()) return 0;
    // strtoll sets errno on overflow but never clears it, so an old error would be mistaken for
    // one here.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end == t.c_str() + t.size() && errno == 0) return v;
    // A number written with a fraction or an exponent still reads, truncated toward zero.
    double d = DoubleValue();
    // Just under the int64_t limit of about 9.22e18, so the cast stays in range: "1e30" reads as
    // 9.2e18.
    constexpr double kMax = 9.2e18;
    return static_cast<int64_t>(std::clamp(std::trunc(d), -kMax, kMax));
}

double ConfigValue::DoubleValue() const {
    std::string t = Trimmed(text_);
    if (t.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be a finite number; "12abc", "inf" and "1e999" all read as 0.
    return end == t.c_str() + t.size() && std::isfinite(v) ? v : 0;
}

bool ConfigValue::BooleanValue() const {
    std::string t = Trimmed(text_);
    // Case matters, and no other spelling counts: "TRUE" and "1.0" are false.
    return t == "true" || t == "1";
}

RemoteConfig& RemoteConfig::Get() {
    Engine& e = Engine::Current();
    if (auto* client = e.FindSystem<RemoteConfig>()) return *client;
    e.InstallSystem<RemoteConfig>(std::make_unique<LocalRemoteConfig>());
    return *e.FindSystem<RemoteConfig>();
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> client) {
    Engine::Current().InstallSystem<RemoteConfig>(std::move(client));
}

void RemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, FetchDone done) {
    double now = Engine::Current().clock().realtimeSinceStartup;
    // After a success at 100 s with an expiration of 60, a call at 130 is answered from the cache
    // and one at 160 fetches again. Zero or less always skips the cache.
    if (cacheExpirationSeconds > 0 && lastSuccessRealtime_ &&
        now - *lastSuccessRealtime_ < cacheExpirationSeconds) {
        // Young enough: the last fetch answers, on the main thread but never inside this call.
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::Unknown;
        MainThreadDispatcher::Get().Post([done = std::move(done)] {
            if (done) done(FetchResult{});
        });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    bool start = waiting_.empty();
    // Queued even when empty, since a non-empty list is what marks a fetch as under way. It is
    // filled before StartFetch so that an immediate answer would find its caller.
    waiting_.push_back(std::move(done));
    // Requests made while one is under way share its answer.
    if (start) StartFetch();
}

void RemoteConfig::FinishFetch(FetchReport report) {
    info_.lastFetchStatus = report.status;
    info_.lastFetchFailureReason =
        report.status == LastFetchStatus::Success ? FetchFailureReason::Unknown : report.reason;
    if (report.reason == FetchFailureReason::Throttled)
        info_.throttledEndTime = report.throttledEndTime;
    // Only a success that brings values renews the cache time; after a failure, values fetched
    // earlier remain available to activate.
    if (report.status == LastFetchStatus::Success && report.values) {
        fetched_ = std::move(report.values);
        info_.fetchTime = DateTime::UtcNow();
        lastSuccessRealtime_ = Engine::Current().clock().realtimeSinceStartup;
    }
    // The list is emptied before any callback runs, so a callback that calls FetchAsync can start
    // a new fetch instead of joining the finished one.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting)
        if (done) done(report.result);
}

bool RemoteConfig::ActivateAsync() {
    if (!fetched_) return false;
    // Replaces the whole active set, so a key absent from the new values falls back to its
    // default. The reset matters because a moved-from optional still counts as filled, and a
    // second call must return false.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, ConfigValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ConfigValueSource::Default};
    return {};
}

data::Limits PublishedConfigLimits() {
    data::Limits limits;
    // The same cap that LocalRemoteConfig applies when it reads the file.
    limits.maxBytes = data::caps::kPublishedConfig;
    limits.maxDepth = 16;
    limits.maxKeys = 1000;
    limits.maxValues = 20000;
    return limits;
}

// Flattens the top-level object into text by key. Strings are stored without quotes and other
// values as JSON text, so {"a":"x","b":3,"c":null} gives a = "x" and b = "3", with no entry for c.
// On failure, error holds the place and the reason, with "/" for the root.
std::optional<ConfigValues> ParsePublishedConfig(const std::string& text, std::string& error) {
    data::ParseError e;
    std::optional<data::Value> doc = data::Parse(text, PublishedConfigLimits(), e);
    if (!doc) {
        error = (e.where.empty() ? "/" : e.where) + ": " + e.reason;
        return std::nullopt;
    }
    if (!doc->IsObject()) {
        error = "/: expected an object of values by key";
        return std::nullopt;
    }
    ConfigValues values;
    for (size_t i = 0; i < doc->size(); ++i) {
        const data::Value& value = (*doc)[i];
        const std::string& key = doc->keys()[i];
        if (value.IsString())
            values[key] = value.AsString();
        else if (value.IsNull() || (value.IsNumber() && !value.IsFinite()))
            continue;  // nothing published, or a number no value can hold: the default stays
        else
            values[key] = data::Write(value);
    }
    return values;
}

}  // namespace engine
