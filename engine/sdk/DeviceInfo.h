#pragma once
// What the service clients ask of the device: a stable anonymous identifier and whether a
// network is reachable.
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class DeviceInfo {
  public:
    // A random identifier made once per installation and kept in the data folder ("device-id");
    // without a data folder, one per run. It says nothing about the machine.
    static std::string DeviceUniqueIdentifier();
    // Reachable when an interface other than loopback is up with an address.
    static NetworkReachability InternetReachability();
    // Tests pin the answers.
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);
};

}  // namespace engine
