/*
 * Simulates an ad network in process: requests arrive through Load, Show and the banner calls, and
 * results go back as events raised on the matching format's event set. Delayed steps pass through
 * Later, which hands them to the main thread dispatcher and drops them once this object is gone. A
 * full-screen unit goes from Idle through Loading to Ready and returns to Idle when shown, while
 * one shared slot holds the ad on screen for all formats. Initialize must have completed before a
 * Load can succeed, and a Show needs a unit that has finished loading.
 */
#include "engine/sdk/SimulatedAdNetwork.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/SimulatedAdView.h"

namespace engine {
namespace {

double Now() {
    return Engine::Current().clock().realtimeSinceStartup;
}

// The whole text must be consumed, so "0.8" passes and "0.8x" does not. The finite check also
// refuses "inf", "nan" and overflowing input such as "1e999". On failure `out` may already have
// been overwritten.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ValidSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

// Items are applied in order, so a repeated key keeps its last value, and settings ahead of a bad
// item have already been written to `out` when this returns false.
bool ParseAdNetworkSettings(const std::vector<std::string>& items, AdNetworkSettings& out,
                            std::string& error) {
    for (const std::string& item : items) {
        size_t eq = item.find('=');
        std::string key = item.substr(0, eq);
        double v = 0;
        if (eq == std::string::npos || !ParseNumber(item.substr(eq + 1), v)) {
            error = "bad --ads setting \"" + item + "\" (expected KEY=NUMBER)";
            return false;
        }
        // Each setting with the range it accepts.
        auto in = [v](double lo, double hi) { return v >= lo && v <= hi; };
        bool ok = true;
        if (key == "fill") {
            ok = in(0, 1);
            if (ok) out.fillRate = v;
        } else if (key == "fail") {
            ok = in(0, 1);
            if (ok) out.displayFailureRate = v;
        } else if (key == "delay") {
            ok = in(0, 3600);
            if (ok) out.loadDelay = v;
        } else if (key == "revenue") {
            ok = in(0, 1000);
            if (ok) out.revenuePerImpression = v;
        } else if (key == "seed") {
            // The seed must be a whole number that fits 32 bits, which keeps the cast below exact:
            // 7 is accepted, 7.5 and 4294967296 are refused.
            ok = in(0, 4294967295.0) && v == std::floor(v);
            if (ok) out.seed = static_cast<uint32_t>(v);
        } else {
            error = "unknown --ads setting \"" + key + "\" (fill, delay, fail, revenue, seed)";
            return false;
        }
        if (!ok) {
            error = "--ads " + key + " out of range: " + item.substr(eq + 1);
            return false;
        }
    }
    return true;
}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : settings_(settings), random_(settings.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// Callers capture a bare `this` in `call`; the weak pointer test is what makes that valid, so
// timers belonging to this class should go through here.
void SimulatedAdNetwork::Later(double seconds, std::function<void()> call) {
    // A timer outlives the network when the engine tears systems down; it then does nothing.
    MainThreadDispatcher::Get().After(
        seconds, [alive = std::weak_ptr<bool>(alive_), call = std::move(call)] {
            if (!alive.expired()) call();
        });
}

// The generator yields 0 to 4294967295, so the quotient lies in [0, 1). With a probability of
// 0.25, outputs below 1073741824 succeed. Certain outcomes return early without using up a random
// number, so they do not shift the sequence a seed produces.
bool SimulatedAdNetwork::Draw(double probability) {
    if (probability >= 1) return true;
    if (probability <= 0) return false;
    return (random_() / 4294967296.0) < probability;
}

// A second call while starting or started does nothing. A refused key leaves both flags unset, so
// the call can be repeated after another key is set.
void SimulatedAdNetwork::Initialize() {
    if (initialized_ || initializing_) return;
    if (!ValidSdkKey(sdkKey_)) {
        Log::Error("Ad SDK: the key " + RedactIdentifier(sdkKey_) +
                   " is not a valid SDK key; ads stay off.");
        return;
    }
    initializing_ = true;
    // In a window the player sees the ads and closes them; headless they close by themselves.
    if (!Application::isHeadless && !interactive_) SimulatedAdView::Create(*this);
    Later(settings_.initDelay, [this] {
        initializing_ = false;
        initialized_ = true;
        initialized.Raise();
    });
}

// Creates an Idle unit on first use. The format is part of the key, so the same ad unit id under
// two formats has two separate states.
SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitOf(AdFormat format, const std::string& adUnit) {
    return units_[{static_cast<int>(format), adUnit}];
}

AdInfo SimulatedAdNetwork::InfoFor(AdFormat format, const std::string& adUnit,
                                   const std::string& placement) const {
    return AdInfo{adUnit, format, kNetworkName, placement};
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::Banner) return;
    Unit& unit = UnitOf(format, adUnit);
    // The failure is reported through the dispatcher and the unit stays Idle, so the same unit can
    // be loaded again after initialisation.
    if (!initialized_) {
        Later(0, [this, format, adUnit] {
            Events(format).loadFailed.Raise(adUnit, {kErrorNotReady, "SDK not initialised"});
        });
        return;
    }
    // A unit that is loading or already holds an ad ignores the request, and no event follows.
    if (unit.state != State::Idle) return;
    unit.state = State::Loading;
    Later(settings_.loadDelay, [this, format, adUnit] {
        Unit& u = UnitOf(format, adUnit);
        if (Draw(settings_.fillRate)) {
            // The state changes before the event is raised, so a listener can call Show from
            // `loaded`, or Load again from `loadFailed`.
            u.state = State::Ready;
            Events(format).loaded.Raise(InfoFor(format, adUnit, ""));
        } else {
            u.state = State::Idle;
            Events(format).loadFailed.Raise(adUnit, {kErrorNoFill, "No fill"});
        }
    });
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnit) const {
    auto it = units_.find({static_cast<int>(format), adUnit});
    return it != units_.end() && it->second.state == State::Ready;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnit,
                              const std::string& placement) {
    if (format == AdFormat::Banner) return;
    AdInfo info = InfoFor(format, adUnit, placement);
    // The inner lambda copies what it needs because it runs after Show's locals are gone;
    // `message` can stay a pointer since the callers pass string literals.
    auto fail = [&](int code, const char* message) {
        Later(0, [this, format, info, code, message] {
            Events(format).displayFailed.Raise(info, {code, message});
        });
    };
    Unit& unit = UnitOf(format, adUnit);
    if (unit.state != State::Ready) return fail(kErrorNotReady, "No ad loaded");
    // Tested before the unit is set to Idle, so a unit refused here keeps its loaded ad for a
    // later Show. A failed display draw below does use the ad up.
    if (showing_) return fail(kErrorDisplay, "Another ad is on screen");
    unit.state = State::Idle;  // an ad is shown once
    if (Draw(settings_.displayFailureRate)) return fail(kErrorDisplay, "Display failed");

    double now = Now();
    Showing s;
    s.info = info;
    s.shownAt = now;
    s.closableAt = now + settings_.interstitialCloseAfter;
    s.rewardAt = now + settings_.rewardedSeconds;
    showing_ = s;
    Log::Info(std::string("Simulated ad network: showing a ") +
              (format == AdFormat::Rewarded ? "rewarded ad" : "n interstitial") + " (" +
              RedactIdentifier(adUnit) + ")");
    Events(format).displayed.Raise(info);
    PayImpression(info);

    double shownAt = now;
    // The start time identifies the showing. If an ad shown at 100 s is closed and another starts
    // at 106 s, the first ad's timer finds 106 instead of 100 and leaves the new one alone.
    auto same = [this, shownAt] { return showing_ && showing_->shownAt == shownAt; };
    if (format == AdFormat::Rewarded) {
        Later(settings_.rewardedSeconds, [this, same] {
            if (!same()) return;
            GrantReward();
            // With a view present the rewarded ad stays up after its reward until the player
            // closes it.
            if (!interactive_) Hide();
        });
    } else if (!interactive_) {
        Later(settings_.interstitialCloseAfter, [this, same] {
            if (same()) Hide();
        });
    }
}

// The flag is set before the event goes out, so the countdown timer and Close cannot both grant
// the reward.
void SimulatedAdNetwork::GrantReward() {
    if (!showing_ || showing_->rewardGranted) return;
    showing_->rewardGranted = true;
    Events(AdFormat::Rewarded).rewardReceived.Raise(showing_->info, AdReward{});
}

// The info is copied and the slot emptied before `hidden` is raised, so a listener sees no ad on
// screen and may show the next one.
void SimulatedAdNetwork::Hide() {
    if (!showing_) return;
    AdInfo info = showing_->info;
    showing_.reset();
    Events(info.format).hidden.Raise(info);
}

void SimulatedAdNetwork::Close() {
    if (!showing_) return;
    if (showing_->info.format == AdFormat::Interstitial && Now() < showing_->closableAt - 1e-9)
        return;
    // Covers a close that arrives when the countdown has ended but its timer has not run yet. For
    // an ad shown at 100 s with a 15 s countdown, closing at 114 s gives no reward and closing at
    // 115 s does. The small tolerance absorbs rounding in the times.
    if (showing_->info.format == AdFormat::Rewarded && Now() >= showing_->rewardAt - 1e-9)
        GrantReward();
    Hide();
}

void SimulatedAdNetwork::Click() {
    if (showing_) Events(showing_->info.format).clicked.Raise(showing_->info);
}

void SimulatedAdNetwork::PayImpression(const AdInfo& info) {
    ImpressionData data{settings_.revenuePerImpression, info.adUnit, AdFormatName(info.format),
                        info.adNetwork, info.placement};
    Events(info.format).revenuePaid.Raise(data);
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition position) {
    // There is a single banner; later calls are ignored, including their position.
    if (banner_) return;
    banner_ = Banner{adUnit};
    bannerPosition_ = position;
    Later(settings_.loadDelay, [this] {
        if (!banner_) return;
        // A banner keeps asking until it is filled.
        banner_->loaded = true;
        Events(AdFormat::Banner).loaded.Raise(InfoFor(AdFormat::Banner, banner_->adUnit, ""));
        // A banner shown before it finished loading gets its first impression here; one shown
        // afterwards gets it in ShowBanner.
        if (banner_->visible) BannerImpression(++banner_->refreshGeneration);
    });
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnit) {
    if (!banner_ || banner_->adUnit != adUnit || banner_->visible) return;
    banner_->visible = true;
    if (banner_->loaded) BannerImpression(++banner_->refreshGeneration);
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnit) {
    if (!banner_ || banner_->adUnit != adUnit) return;
    banner_->visible = false;
    ++banner_->refreshGeneration;  // stops the refresh timer
}

bool SimulatedAdNetwork::BannerVisible() const {
    return banner_ && banner_->visible && banner_->loaded;
}

// Pays one impression and schedules the next under the same generation. Showing takes generation
// 1, hiding 2 and showing again 3, so a timer left from the first showing stops here instead of
// running a second chain beside the new one.
void SimulatedAdNetwork::BannerImpression(uint64_t generation) {
    if (!banner_ || !banner_->visible || banner_->refreshGeneration != generation) return;
    PayImpression(InfoFor(AdFormat::Banner, banner_->adUnit, ""));
    Later(settings_.bannerRefreshSeconds, [this, generation] { BannerImpression(generation); });
}

}  // namespace engine
