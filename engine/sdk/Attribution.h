#pragma once
// The attribution client: ad revenue is reported to it so installs can be valued.
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

struct AdRevenueReport {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

class Attribution : public EngineSystem {
  public:
    // The running engine's client; the local journal unless another was installed.
    static Attribution& Get();
    static void Install(std::unique_ptr<Attribution> client);

    virtual void TrackAdRevenue(const AdRevenueReport& report) = 0;
};

// Writes every report as a line of the analytics journal.
class LocalAttribution : public Attribution {
  public:
    void TrackAdRevenue(const AdRevenueReport& report) override;
};

}  // namespace engine
