/*
 * Hands ad revenue reports to the engine's attribution client, falling back to one that writes
 * them to the analytics journal.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsJournal.h"

namespace engine {

Attribution& Attribution::Get() {
    Engine& e = Engine::Current();
    // Attribution is abstract, so a concrete client has to be installed under its type. Installing
    // the fallback only on first use leaves a client set earlier in place.
    if (auto* client = e.FindSystem<Attribution>()) return *client;
    e.InstallSystem<Attribution>(std::make_unique<LocalAttribution>());
    return *e.FindSystem<Attribution>();
}

void Attribution::Install(std::unique_ptr<Attribution> client) {
    Engine::Current().InstallSystem<Attribution>(std::move(client));
}

void LocalAttribution::TrackAdRevenue(const AdRevenueReport& r) {
    nlohmann::ordered_json entry;
    entry["attribution"] = "ad_revenue";
    entry["source"] = r.source;
    entry["revenue"] = r.revenue;
    entry["currency"] = r.currency;
    entry["network"] = r.adRevenueNetwork;
    entry["unit"] = r.adRevenueUnit;
    entry["placement"] = r.adRevenuePlacement;
    AnalyticsJournal::Get().Write(std::move(entry));
}

}  // namespace engine
