#pragma once
// The local far end of the remote configuration client: the operator publishes
// "remote-config.json" (values by key) in the data folder. A fetch reads it on a worker thread
// and answers on the main thread after a simulated delay of real time. A missing file is a
// failed fetch; a malformed one faults the request.
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "engine/data/JsonReader.h"
#include "engine/sdk/RemoteConfig.h"

namespace engine {

class LocalRemoteConfig : public RemoteConfig {
  public:
    static constexpr const char* kFileName = "remote-config.json";
    static constexpr double kDefaultFetchDelay = 0.5;
    // A published file larger than this (or nested deeper than a record ever is) is malformed.
    static constexpr size_t kMaxFileBytes = data::caps::kPublishedConfig;

    explicit LocalRemoteConfig(double fetchDelaySeconds = kDefaultFetchDelay);
    ~LocalRemoteConfig() override;

  protected:
    void StartFetch() override;

  private:
    double fetchDelay_;
    std::thread worker_;
    // Expires with this object: timers it left behind test it before calling back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
