/*
 * Finds or installs the engine's ad client, and supplies the format names and shortened
 * identifiers. Asking for the client installs the simulated network when there is none.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/core/Engine.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTERSTITIAL";
        case AdFormat::Rewarded:
            return "REWARDED_VIDEO";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "UNKNOWN";
}

AdMediation& AdMediation::Get() {
    Engine& e = Engine::Current();
    if (auto* client = e.FindSystem<AdMediation>()) return *client;
    e.InstallSystem<AdMediation>(std::make_unique<SimulatedAdNetwork>());
    return *e.FindSystem<AdMediation>();
}

bool AdMediation::InstalledHasAdNetwork() {
    // Avoids Get(), which needs a running engine and would install a client just to answer.
    Engine* e = Engine::TryCurrent();
    AdMediation* client = e ? e->FindSystem<AdMediation>() : nullptr;
    return !client || client->HasAdNetwork();
}

void AdMediation::Install(std::unique_ptr<AdMediation> client) {
    Engine::Current().InstallSystem<AdMediation>(std::move(client));
}

std::string RedactIdentifier(const std::string& id) {
    // Shows at most a quarter: 86 characters show 4, 6 show 1, 3 show none.
    std::string shown = id.substr(0, std::min<size_t>(4, id.size() / 4));
    return shown + "…(" + std::to_string(id.size()) + ")";
}

}  // namespace engine
