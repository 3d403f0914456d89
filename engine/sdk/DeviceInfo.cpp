/*
 * Supplies a stored random identifier and a network check based on the machine's interfaces. The
 * identifier is read or made on first use and then served from memory, while reachability is
 * worked out afresh on each call unless an override is set.
 */
#include "engine/sdk/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/core/Application.h"

namespace engine {
namespace {

// Empty means the system's interfaces are asked.
std::optional<NetworkReachability> g_reachability;

bool IsIdentifier(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string MakeIdentifier() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Zero padding keeps each part at eight digits, so 0x2a becomes "0000002a" and four parts
        // give the 32 that IsIdentifier demands.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

}  // namespace

std::string DeviceInfo::DeviceUniqueIdentifier() {
    static std::string cachedFor, cached;
    // The cache is tied to the data folder: if the path changes, the identifier is read again from
    // the new place.
    if (!cached.empty() && cachedFor == Application::dataPath) return cached;
    std::string id;
    std::string path = Application::dataPath.empty() ? "" : Application::dataPath + "/device-id";
    if (!path.empty()) {
        std::ifstream in(path);
        in >> id;
    }
    // A missing, empty or damaged file ends up here and is replaced by a new identifier.
    if (!IsIdentifier(id)) {
        id = MakeIdentifier();
        if (!path.empty()) std::ofstream(path, std::ios::trunc) << id << '\n';
    }
    cachedFor = Application::dataPath;
    cached = id;
    return id;
}

NetworkReachability DeviceInfo::InternetReachability() {
    if (g_reachability) return *g_reachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // Stops at the first match. Entries may have a null address, hence the test; list itself is
    // not advanced, because freeifaddrs needs the head.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

void DeviceInfo::SetReachabilityOverride(std::optional<NetworkReachability> value) {
    g_reachability = value;
}

}  // namespace engine
