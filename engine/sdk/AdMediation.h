#pragma once
// The ad mediation client: one SDK in front of several ad networks. The game loads, checks and
// shows full-screen ads by format and ad unit, shows a banner, and hears back through
// notifications that are always raised on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/sdk/Notification.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);  // "INTERSTITIAL", "REWARDED_VIDEO", "BANNER"

enum class BannerPosition { BottomCenter, TopCenter };

struct AdInfo {
    std::string adUnit;
    AdFormat format = AdFormat::Interstitial;
    std::string adNetwork;
    std::string placement;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string name = "reward";
    int amount = 1;
};

// What one paid impression earned, as the SDK reports it.
struct ImpressionData {
    double revenue = 0;  // US dollars
    std::string adUnit;
    std::string adFormat;
    std::string adNetwork;
    std::string placement;
};

// The notifications of one ad format.
struct AdFormatEvents {
    Notification<const AdInfo&> loaded;
    Notification<const std::string& /*adUnit*/, const AdError&> loadFailed;
    Notification<const AdInfo&> displayed;
    Notification<const AdInfo&, const AdError&> displayFailed;
    Notification<const AdInfo&> hidden;
    Notification<const AdInfo&> clicked;
    Notification<const AdInfo&, const AdReward&> rewardReceived;  // rewarded ads only
    Notification<const std::optional<ImpressionData>&> revenuePaid;
};

class AdMediation : public EngineSystem {
  public:
    // The running engine's client; the simulated local network unless another was installed.
    static AdMediation& Get();
    static void Install(std::unique_ptr<AdMediation> client);

    Notification<> initialized;
    AdFormatEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Full-screen formats (interstitial and rewarded).
    virtual void Load(AdFormat format, const std::string& adUnit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnit) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnit,
                      const std::string& placement = "") = 0;
    // An ad of this format covers the screen now (shown and not yet closed).
    virtual bool IsShowing(AdFormat /*format*/) const { return false; }

    // False for the client of a build without an ad network, whose rewards come as bonuses:
    // the offers then say so instead of promising an ad.
    virtual bool HasAdNetwork() const { return true; }
    // The installed client's answer; true when none is installed yet.
    static bool InstalledHasAdNetwork();

    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

  private:
    AdFormatEvents events_[3];
};

// Identifiers are build settings that must not end up whole in a log: "abcd…(86)".
std::string RedactIdentifier(const std::string& id);

}  // namespace engine
