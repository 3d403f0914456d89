#pragma once
// The ad client of a build without an ad network (the desktop default). Nothing fills: no
// banner is ever drawn and interstitials never load, so the game's breaks go straight on.
// Rewarded placements stay offers the player takes with one press: the game itself gives the
// bonus after a short card that says what it gives, with play paused meanwhile. The card goes
// through the same notifications as a rewarded ad (displayed, reward received, hidden), so
// every flow and counter of the game works unchanged; it pays no ad revenue.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/AdMediation.h"

namespace engine {

class BonusCardAds : public AdMediation {
  public:
    static constexpr const char* kNetworkName = "bonus_card";
    static constexpr int kErrorNoFill = 509;
    static constexpr double kDefaultSeconds = 2.5;

    explicit BonusCardAds(double cardSeconds = kDefaultSeconds);
    ~BonusCardAds() override;

    // What the card says a placement gives ("x3 reward" → "Triple the cash of this level").
    std::function<std::string(const std::string& placement)> describe;

    void SetSdkKey(const std::string&) override {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    bool HasAdNetwork() const override { return false; }

    void Load(AdFormat format, const std::string& adUnit) override;
    bool IsReady(AdFormat format, const std::string& adUnit) const override;
    void Show(AdFormat format, const std::string& adUnit,
              const std::string& placement = "") override;

    void CreateBanner(const std::string&, BannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

    // The card on screen, for its view.
    struct Card {
        AdInfo info;
        std::string text;  // what it gives
        double shownAt = 0;
        double endsAt = 0;
    };
    const std::optional<Card>& Showing() const { return card_; }
    bool IsShowing(AdFormat format) const override { return card_ && card_->info.format == format; }
    double cardSeconds() const { return cardSeconds_; }
    std::weak_ptr<const void> lifetime() const { return alive_; }

  private:
    void Later(double seconds, std::function<void()> call);
    void Finish();

    double cardSeconds_;
    bool initialized_ = false;
    bool rewardedLoaded_ = false;
    std::optional<Card> card_;
    float pausedTimeScale_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
