/*
 * Stands in for an ad network by answering the mediation calls itself. A rewarded placement goes
 * from Load to Show to Finish, with the card and the paused time scale held in between;
 * interstitials always report no fill. Load results and refusals are raised through the
 * dispatcher, after the calling method has returned.
 */
#include "engine/sdk/BonusCardAds.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/BonusCardView.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace engine {
namespace {

double Now() {
    return Engine::Current().clock().realtimeSinceStartup;
}

}  // namespace

BonusCardAds::BonusCardAds(double cardSeconds) : cardSeconds_(cardSeconds) {}

BonusCardAds::~BonusCardAds() = default;

// The callbacks capture this, so the weak pointer is tested first: once the client is destroyed,
// its pending timers do nothing.
void BonusCardAds::Later(double seconds, std::function<void()> call) {
    MainThreadDispatcher::Get().After(
        seconds, [alive = std::weak_ptr<bool>(alive_), call = std::move(call)] {
            if (!alive.expired()) call();
        });
}

void BonusCardAds::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info(
        "No ad network in this build: no banner or interstitials; rewards come with a "
        "bonus card.");
    // Headless runs get no view, yet rewards still arrive, since Show's timer ends the card and
    // not the view.
    if (!Application::isHeadless) BonusCardView::Create(*this);
    Later(0, [this] { initialized.Raise(); });
}

void BonusCardAds::Load(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::Banner) return;
    if (format == AdFormat::Interstitial) {
        Later(0, [this, adUnit] {
            Events(AdFormat::Interstitial).loadFailed.Raise(adUnit, {kErrorNoFill, "No fill"});
        });
        return;
    }
    // A reward already loaded raises no second loaded notification.
    if (rewardedLoaded_) return;
    rewardedLoaded_ = true;
    Later(0, [this, adUnit] {
        Events(AdFormat::Rewarded)
            .loaded.Raise(AdInfo{adUnit, AdFormat::Rewarded, kNetworkName, ""});
    });
}

bool BonusCardAds::IsReady(AdFormat format, const std::string&) const {
    return format == AdFormat::Rewarded && rewardedLoaded_ && !card_;
}

void BonusCardAds::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
    AdInfo info{adUnit, format, kNetworkName, placement};
    // A refused Show leaves rewardedLoaded_ as it was, so asking again while a card is up does not
    // use up a loaded reward.
    if (format != AdFormat::Rewarded || !rewardedLoaded_ || card_) {
        Later(0, [this, format, info] {
            Events(format).displayFailed.Raise(info, {kErrorNoFill, "Nothing to show"});
        });
        return;
    }
    rewardedLoaded_ = false;
    double now = Now();
    // With the default 2.5 seconds, a card shown at 10.0 ends at 12.5.
    card_ = Card{info, describe ? describe(placement) : std::string(), now, now + cardSeconds_};
    Log::Info("Bonus card: " + (placement.empty() ? std::string("reward") : placement));
    // Play holds still while the card is up.
    Clock& clock = Engine::Current().clock();
    pausedTimeScale_ = clock.timeScale;
    clock.timeScale = 0;
    Events(AdFormat::Rewarded).displayed.Raise(info);
    double shownAt = now;
    Later(cardSeconds_, [this, shownAt] {
        // The start time identifies the card, so a timer can finish only the one it was set for.
        if (card_ && card_->shownAt == shownAt) Finish();
    });
}

// Copies the info before the reset destroys it. The card is gone and the time scale restored
// before the handlers run, so they see play resumed; the reward is raised before hidden.
void BonusCardAds::Finish() {
    AdInfo info = card_->info;
    card_.reset();
    Engine::Current().clock().timeScale = pausedTimeScale_;
    Events(AdFormat::Rewarded).rewardReceived.Raise(info, AdReward{});
    Events(AdFormat::Rewarded).hidden.Raise(info);
}

}  // namespace engine
