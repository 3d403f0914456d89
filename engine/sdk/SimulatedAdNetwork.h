#pragma once
// The local far end of the ad mediation client: a simulated ad network. Loads take a while and
// may go unfilled, shows may fail, and every impression (banners included) pays a simulated
// revenue. An interstitial can be closed after a few seconds; a rewarded ad grants its reward
// only when its countdown has run out. Without an ad view in the window (headless runs) the
// ads close on their own after their simulated time. All delays use the engine's real time.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/sdk/AdMediation.h"

namespace engine {

// Settings of the simulated network, from the command line ("--ads fill=0.8" and so on).
struct AdNetworkSettings {
    double fillRate = 1.0;                // fill: share of loads that get an ad
    double loadDelay = 1.0;               // delay: seconds a load takes
    double displayFailureRate = 0.0;      // fail: share of shows that fail to display
    double revenuePerImpression = 0.002;  // revenue: US dollars per impression
    double initDelay = 0.25;
    double interstitialCloseAfter = 5.0;  // the close button appears after this
    double rewardedSeconds = 15.0;        // the countdown of a rewarded ad
    double bannerRefreshSeconds = 60.0;   // a visible banner shows a new ad this often
    uint32_t seed = 1;
};

// Reads "key=value" items (fill, delay, fail, revenue, seed); false with `error` on a bad one.
bool ParseAdNetworkSettings(const std::vector<std::string>& items, AdNetworkSettings& out,
                            std::string& error);

class SimulatedAdNetwork : public AdMediation {
  public:
    static constexpr const char* kNetworkName = "velkaro_sim";
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorNotReady = 510;
    static constexpr int kErrorDisplay = 520;
    static constexpr int kErrorInvalidKey = 501;

    explicit SimulatedAdNetwork(AdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    void Load(AdFormat format, const std::string& adUnit) override;
    bool IsReady(AdFormat format, const std::string& adUnit) const override;
    void Show(AdFormat format, const std::string& adUnit,
              const std::string& placement = "") override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    // What an ad view draws, and the player's actions on it.
    struct Showing {
        AdInfo info;
        double shownAt = 0;     // real time
        double closableAt = 0;  // interstitial: when the close button appears
        double rewardAt = 0;    // rewarded: when the countdown ends
        bool rewardGranted = false;
    };
    const std::optional<Showing>& FullScreen() const { return showing_; }
    bool IsShowing(AdFormat format) const override {
        return showing_ && showing_->info.format == format;
    }
    bool BannerVisible() const;
    BannerPosition BannerPlacement() const { return bannerPosition_; }
    // The player closes the full-screen ad (ignored before an interstitial may be closed).
    void Close();
    void Click();
    // An ad view in the window lets the player close ads; without one they close by themselves.
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    const AdNetworkSettings& settings() const { return settings_; }
    // Expires with the network, for views that may outlive it.
    std::weak_ptr<const void> lifetime() const { return alive_; }

  private:
    enum class State { Idle, Loading, Ready };
    struct Unit {
        State state = State::Idle;
    };
    struct Banner {
        std::string adUnit;
        bool loaded = false;
        bool visible = false;
        uint64_t refreshGeneration = 0;
    };

    Unit& UnitOf(AdFormat format, const std::string& adUnit);
    bool Draw(double probability);
    void Later(double seconds, std::function<void()> call);
    AdInfo InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement) const;
    void PayImpression(const AdInfo& info);
    void GrantReward();
    void Hide();
    void BannerImpression(uint64_t generation);

    AdNetworkSettings settings_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool interactive_ = false;
    std::map<std::pair<int, std::string>, Unit> units_;
    std::optional<Showing> showing_;
    std::optional<Banner> banner_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::mt19937 random_;
    // Expires with this object: timers it left behind test it before calling back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
