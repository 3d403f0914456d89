/*
 * Replaces the ad, config, analytics and attribution clients with versions that record calls in
 * public fields and do nothing further by themselves. Game code calls the overridden methods; the
 * test then plays the service's part through methods such as FinishLoad, Answer or FinishCheck,
 * which raise the events or run the callbacks on the spot. FakeServices::Install hands the fakes
 * to the engine and keeps plain pointers so the test can reach them.
 */
#pragma once
// Controllable stand-ins for the outside-service clients: they record what the game asks and
// let a test decide when and how each service answers.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/RemoteConfig.h"

namespace engine::testing {

// An ad goes through Load, FinishLoad, Show and then Displayed and Hidden. The first and third
// come from the game, the others from the test, and no step starts the next.
class FakeAdMediation : public AdMediation {
  public:
    std::string sdkKey;
    int initializeCalls = 0;
    std::vector<std::pair<AdFormat, std::string>> loads;
    std::vector<std::pair<AdFormat, std::string>> shows;
    std::vector<std::string> bannerCalls;  // "create <unit>", "show <unit>", "hide <unit>"

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void Initialize() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized_; }
    void Load(AdFormat f, const std::string& unit) override { loads.emplace_back(f, unit); }
    // An ad is ready from a filled FinishLoad until it is shown, counted separately for each
    // format and unit.
    bool IsReady(AdFormat f, const std::string& unit) const override {
        return ready_.count({f, unit}) > 0;
    }
    // Showing uses the ad up, so the unit needs another load before it is ready again. No event is
    // raised here; the test reports the outcome with Displayed or DisplayFailed.
    void Show(AdFormat f, const std::string& unit, const std::string&) override {
        shows.emplace_back(f, unit);
        ready_.erase({f, unit});
        lastUnit_[static_cast<int>(f)] = unit;
    }
    void CreateBanner(const std::string& unit, BannerPosition) override {
        bannerCalls.push_back("create " + unit);
    }
    void ShowBanner(const std::string& unit) override { bannerCalls.push_back("show " + unit); }
    void HideBanner(const std::string& unit) override { bannerCalls.push_back("hide " + unit); }

    // The service's side.
    void FinishInitialization() {
        // Set before the event, so a handler that asks IsInitialized gets true.
        initialized_ = true;
        initialized.Raise();
    }
    // Answers the latest load of `format`.
    void FinishLoad(AdFormat f, bool filled) {
        // Needs an earlier Load of this format, since the answer goes to the unit named there.
        std::string unit = LastLoad(f);
        if (filled) {
            // Marked ready before the event goes out, so a handler may check IsReady or call Show
            // straight away.
            ready_.insert({f, unit});
            Events(f).loaded.Raise(Info(f, unit));
        } else {
            Events(f).loadFailed.Raise(unit, AdError{509, "No fill"});
        }
    }
    // Whether the fake says its ad is still on screen (the test decides).
    bool showing = false;
    bool IsShowing(AdFormat) const override { return showing; }
    void Displayed(AdFormat f) { Events(f).displayed.Raise(Info(f)); }
    void DisplayFailed(AdFormat f) { Events(f).displayFailed.Raise(Info(f), AdError{520, "x"}); }
    void Hidden(AdFormat f) { Events(f).hidden.Raise(Info(f)); }
    void Rewarded() {
        Events(AdFormat::Rewarded).rewardReceived.Raise(Info(AdFormat::Rewarded), {});
    }
    // An empty optional is passed on as it is, which lets a test report a payment without
    // impression data.
    void PayRevenue(AdFormat f, std::optional<ImpressionData> data) {
        Events(f).revenuePaid.Raise(data);
    }

    // Counts requests, whether or not they were answered.
    size_t LoadCount(AdFormat f) const {
        size_t n = 0;
        for (const auto& l : loads) n += l.first == f;
        return n;
    }
    // Searches from the newest request back and gives an empty string if the format was never
    // loaded.
    std::string LastLoad(AdFormat f) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->first == f) return it->second;
        return {};
    }

  private:
    AdInfo Info(AdFormat f, std::string unit = {}) const {
        // Events after Show carry no unit of their own, so they name the one last shown in that
        // format.
        if (unit.empty()) unit = lastUnit_[static_cast<int>(f)];
        return AdInfo{unit, f, "fake", ""};
    }
    bool initialized_ = false;
    std::set<std::pair<AdFormat, std::string>> ready_;
    // Indexed by the enum value of the format, so formats shown or looked up here must have values
    // 0 to 2.
    std::string lastUnit_[3];
};

// Holds a started fetch open until the test answers it, so the time in between can be tested too.
class FakeRemoteConfig : public RemoteConfig {
  public:
    using RemoteConfig::FetchReport;
    int fetchStarts = 0;

    bool Waiting() const { return FetchInFlight(); }
    // Takes a whole report, so failures can be given as well; AnswerValues is the short form for
    // success.
    void Answer(FetchReport report) { FinishFetch(std::move(report)); }
    void AnswerValues(ConfigValues values) {
        FetchReport r;
        r.status = LastFetchStatus::Success;
        r.values = std::move(values);
        FinishFetch(std::move(r));
    }

  protected:
    // Counts the start and leaves the fetch unanswered.
    void StartFetch() override { ++fetchStarts; }
};

class FakeAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string userId;
    // The callback of a dependency check still waiting for its answer, or empty. A second check
    // before FinishCheck replaces the first.
    std::function<void(DependencyStatus)> pendingCheck;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        pendingCheck = std::move(done);
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& p) override {
        events.push_back({name, p});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    void SetUserId(const std::string& id) override { userId = id; }

    void FinishCheck(DependencyStatus status) {
        // Moved out and cleared before the call, so a callback that starts a new check does not
        // have its new entry wiped. With no check waiting, nothing happens.
        auto done = std::move(pendingCheck);
        pendingCheck = nullptr;
        if (done) done(status);
    }
    // Event names in the order they were logged, repeats included.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
};

class FakeAttribution : public Attribution {
  public:
    std::vector<AdRevenueReport> reports;
    // Keeps a copy of each report in call order.
    void TrackAdRevenue(const AdRevenueReport& r) override { reports.push_back(r); }
};

// All four fakes, installed in the running engine.
struct FakeServices {
    // These pointers own nothing: the installed services do, so they must not be used once the
    // services are gone.
    FakeAdMediation* ads = nullptr;
    FakeRemoteConfig* config = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeAttribution* attribution = nullptr;

    static FakeServices Install() {
        FakeServices s;
        auto ads = std::make_unique<FakeAdMediation>();
        auto config = std::make_unique<FakeRemoteConfig>();
        auto analytics = std::make_unique<FakeAnalytics>();
        auto attribution = std::make_unique<FakeAttribution>();
        // The raw pointers have to be taken before the moves below, which leave the unique_ptrs
        // empty.
        s.ads = ads.get();
        s.config = config.get();
        s.analytics = analytics.get();
        s.attribution = attribution.get();
        AdMediation::Install(std::move(ads));
        RemoteConfig::Install(std::move(config));
        Analytics::Install(std::move(analytics));
        Attribution::Install(std::move(attribution));
        return s;
    }
};

}  // namespace engine::testing
