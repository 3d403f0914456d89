/*
 * Brings published tuning values into the class-wide fields and keeps a local copy for later runs.
 * The values in the fields are registered as the service's defaults, a fetch starts, and when the
 * service reports success each published value is checked, put in force or refused, and the result
 * is cached. The same keys and fields serve the cache on the way back, so loading it before the
 * defaults are registered is what makes the cached values those defaults. A refused value leaves
 * its field untouched, so readers keep the last good one.
 */
#include "game/services/RemoteConfigControl.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/NumberText.h"
#include "engine/data/JsonValue.h"
#include "engine/log/Log.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeyValueStore.h"

namespace game {

using engine::Log;
using engine::Prefs;

namespace {

// Each name is both the service's key and the key in the local store, so renaming one also cuts
// off the value cached under the old name.
constexpr const char* kInterval = "interstitialAds_Interval";
constexpr const char* kMinLevel = "interstitialAds_MinLevel";
constexpr const char* kFallBreak = "levelUnlock_fallBreak";
constexpr const char* kThreshold = "taichi_Threshold";
constexpr const char* kRateData = "levelRateData";

// A whole decimal number with optional white space around it and an optional sign.
bool ParseInt(const std::string& piece, int& out) {
    size_t b = piece.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return false;
    size_t e = piece.find_last_not_of(" \t\r\n\v\f");
    std::string t = piece.substr(b, e - b + 1);
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // The end check refuses leftovers such as "12x" or "1 2". The ERANGE check matters where long
    // is as narrow as int: there an overflow comes back as INT_MAX and would pass the range test.
    if (end != t.c_str() + t.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A finite decimal number with optional white space around it and nothing else.
bool ParseNumber(const std::string& text, double& out) {
    size_t b = text.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return false;
    size_t e = text.find_last_not_of(" \t\r\n\v\f");
    std::string t = text.substr(b, e - b + 1);
    if (t.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;  // no inf, nan, hex
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // An overflowing text such as "1e999" passes the character filter but comes back infinite, so
    // it is refused here.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A registered default is the value already in force, written by us.
int NarrowedDefault(const engine::ConfigValue& value, int current) {
    // With neither a published value nor a default the service has nothing to offer, and the field
    // stays as it is.
    if (value.Source() != engine::ConfigValueSource::Default) return current;
    // Clamped while still 64 bits wide, since the cast alone would not keep a larger value's size
    // or sign.
    return static_cast<int>(std::clamp<int64_t>(value.LongValue(), INT_MIN, INT_MAX));
}

void Refuse(const char* key, const std::string& text, const char* why, const std::string& kept) {
    // Named as every data problem is: the published file, the value's place, the reason.
    Log::Warning(std::string(engine::LocalRemoteConfig::kFileName) + ": " +
                 engine::data::Pointer("", key) + ": warning: \"" + text + "\" " + why +
                 "; keeping " + kept + ".");
}

// The published text of a whole, non-negative number that fits an int; anything else (a text,
// true, an object, a fraction, a negative or a huge number) is refused and `current` stays.
void ApplyCount(const engine::RemoteConfig& client, const char* key, int& current) {
    engine::ConfigValue value = client.GetValue(key);
    if (value.Source() != engine::ConfigValueSource::Remote) {
        current = NarrowedDefault(value, current);
        return;
    }
    const std::string& text = value.StringValue();
    double d = 0;
    bool number = ParseNumber(text, d);
    // Parsing as a double lets "30", "30.0" and "3e1" all give 30, while "2.5" fails the trunc
    // test. INT_MAX is exact in a double, so the upper bound is too, and the cast below cannot
    // overflow.
    if (number && d >= 0 && d <= INT_MAX && d == std::trunc(d)) {
        current = static_cast<int>(d);
        return;
    }
    // "abc" is reported as not a number; "-1" and "2.5" do parse, so they are reported as out of
    // range.
    Refuse(key, text, number ? "is out of range" : "is not a number", std::to_string(current));
}

}  // namespace

void RemoteConfigControl::ResetToBuiltInDefaults() {
    interstitialAds_Interval = 30;
    interstitialAds_MinLevel = 1;
    levelUnlock_fallBreak = 5;
    levelRateData = kDefaultLevelRateData;
    taichi_Threshold = 0.01f;
    // Left empty rather than filled from the text above: no level matches until ParseRateLevelData
    // runs. The cached copy in the store is not touched.
    rateLevels.clear();
}

void RemoteConfigControl::InitializeRemoteConfig() {
    // The current values are the defaults, so cached values stand in when nothing arrives.
    engine::ConfigDefaults defaults{
        {kInterval, int64_t{interstitialAds_Interval}},
        {kMinLevel, int64_t{interstitialAds_MinLevel}},
        {kFallBreak, int64_t{levelUnlock_fallBreak}},
        {kThreshold, double{taichi_Threshold}},
        {kRateData, levelRateData},
    };
    engine::RemoteConfig::Get().SetDefaultsAsync(defaults);
    Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    Log::Info("Fetching data...");
    // The answer can arrive after this object is gone; the callback tests the reference and then
    // drops the result.
    engine::Ref<RemoteConfigControl> self(this);
    engine::RemoteConfig::Get().FetchAsync(0, [self](const engine::FetchResult& result) {
        if (self) self->FetchComplete(result);
    });
}

void RemoteConfigControl::FetchComplete(const engine::FetchResult& fetchTask) {
    if (fetchTask.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        Log::Info("Fetch completed successfully!");

    auto& client = engine::RemoteConfig::Get();
    const engine::ConfigInfo& info = client.Info();
    // The task's own state is only logged above. Whether values are applied depends on the status
    // the client holds for its latest fetch.
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success:
            client.ActivateAsync();
            Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() +
                      ").");
            RefrectProperties();
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case engine::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
    // Runs after every outcome, failure and pending included, so a listener that needs published
    // values must look at isDataFetched as well.
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    auto& client = engine::RemoteConfig::Get();
    ApplyCount(client, kInterval, interstitialAds_Interval);
    ApplyCount(client, kMinLevel, interstitialAds_MinLevel);
    ApplyCount(client, kFallBreak, levelUnlock_fallBreak);
    ApplyThreshold(client);
    engine::ConfigValue rates = client.GetValue(kRateData);
    std::vector<int> levels;
    // Only a published text has to parse as a list before it replaces the current one; a
    // registered default is taken as it is, and with no source at all the current text stays. The
    // parsed levels are dropped here, because ParseRateLevelData below rebuilds rateLevels from
    // whichever text won.
    if (rates.Source() != engine::ConfigValueSource::Remote ||
        ParseLevels(rates.StringValue(), levels))
        levelRateData = rates.Source() == engine::ConfigValueSource::Static ? levelRateData
                                                                            : rates.StringValue();
    else
        Refuse(kRateData, rates.StringValue(), "is not a list of levels",
               "\"" + levelRateData + "\"");
    ParseRateLevelData();

    Log::Warning("Fetch Values: ");
    Log::Warning("interstitialAds_Interval: " + std::to_string(interstitialAds_Interval));
    Log::Warning("interstitialAds_MinLevel: " + std::to_string(interstitialAds_MinLevel));
    Log::Warning("levelUnlock_fallBreak: " + std::to_string(levelUnlock_fallBreak));
    Log::Warning("taichi_Threshold: " +
                 engine::GeneralNumber(engine::json::FloatForJson(taichi_Threshold)));
    Log::Warning("levelRateData: " + levelRateData);

    // Saved after the checks, so a refused text never reaches the cache; the value kept in its
    // place is written instead.
    SaveData();
    isDataFetched = true;
}

void RemoteConfigControl::ApplyThreshold(const engine::RemoteConfig& client) {
    engine::ConfigValue value = client.GetValue(kThreshold);
    // A default goes in without a range check because it was registered from this same field. With
    // no source at all the threshold stays.
    if (value.Source() != engine::ConfigValueSource::Remote) {
        if (value.Source() == engine::ConfigValueSource::Default)
            taichi_Threshold = static_cast<float>(value.DoubleValue());
        return;
    }
    const std::string& text = value.StringValue();
    double d = 0;
    bool number = ParseNumber(text, d);
    // Finite as a float too: 1e300 is a finite double but no float.
    if (number && d >= 0 && d <= std::numeric_limits<float>::max()) {
        taichi_Threshold = static_cast<float>(d);
        return;
    }
    Refuse(kThreshold, text, number ? "is out of range" : "is not a number",
           engine::GeneralNumber(engine::json::FloatForJson(taichi_Threshold)));
}

void RemoteConfigControl::SaveData() {
    Prefs::SetInt(kInterval, interstitialAds_Interval);
    Prefs::SetInt(kMinLevel, interstitialAds_MinLevel);
    Prefs::SetInt(kFallBreak, levelUnlock_fallBreak);
    Prefs::SetFloat(kThreshold, taichi_Threshold);
    Prefs::SetString(kRateData, levelRateData);
    // Written through at once, so the next run starts from these even after a crash.
    Prefs::Save();
}

void RemoteConfigControl::LoadCachedData() {
    // A cache written before values were checked may hold one out of range; it stays unused.
    auto count = [](const char* key, int& current) {
        // The current value doubles as the fallback, so a missing key changes nothing. Zero is
        // accepted, as it is for published counts.
        int v = Prefs::GetInt(key, current);
        if (v >= 0) current = v;
    };
    count(kInterval, interstitialAds_Interval);
    count(kMinLevel, interstitialAds_MinLevel);
    count(kFallBreak, levelUnlock_fallBreak);
    float threshold = Prefs::GetFloat(kThreshold, taichi_Threshold);
    if (std::isfinite(threshold) && threshold >= 0) taichi_Threshold = threshold;
    levelRateData = Prefs::GetString(kRateData, levelRateData);
    // The cached text is taken unchecked, so this call must follow it: it builds the list and
    // supplies the fallback levels when the text does not parse.
    ParseRateLevelData();
}

// Cuts the text at each bar and needs a whole number in every piece: "3|10|20" gives 3, 10, 20. An
// empty text, "3||5" and "3|" all fail on their empty piece. Sign, order and duplicates are not
// checked. After a failure `out` still holds the levels read before the bad piece, so use it only
// when the result is true.
bool RemoteConfigControl::ParseLevels(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        std::string piece =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        int level = 0;
        if (!ParseInt(piece, level)) return false;
        out.push_back(level);
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

void RemoteConfigControl::ParseRateLevelData() {
    // The fallback also replaces a partly filled list, so rateLevels is never empty after this
    // call. The text in levelRateData stays as it was.
    if (!ParseLevels(levelRateData, rateLevels)) rateLevels = {3, 10, 20};
}

}  // namespace game
