/*
 * Keeps each event and revenue report in memory and, when there is a data folder, also appends it
 * to a log as JSON. Start only sets a flag: reports are accepted before it too.
 */
#include "sdk/attribution/AttributionSim.h"

#include "sdk/sim/SimReading.h"

namespace sdk {

AttributionSim::AttributionSim(const SimSection& section, const std::filesystem::path& dataDir,
                               const std::string& deviceId) {
    section.WarnUnknown({"log_max_bytes"});
    const std::uint64_t maxBytes = LogMaxBytes(section);
    // With an empty folder log_ stays null, and both reporting methods stop after the in-memory
    // copy.
    if (!dataDir.empty())
        log_ = std::make_unique<EventLog>(dataDir / "attribution.jsonl", EventLogOptions{deviceId, maxBytes});
}

void AttributionSim::Start() {
    started_ = true;
}

void AttributionSim::SendEvent(const std::string& name, const std::optional<TextMap>& values) {
    events_.push_back({name, values});
    if (!log_) return;
    // Stays null when no map was given, while an empty map becomes {}, so the log keeps the two
    // cases apart.
    nlohmann::ordered_json params = nullptr;
    if (values) {
        params = nlohmann::ordered_json::object();
        for (const auto& [k, v] : *values) params[k] = v;
    }
    log_->Append({{"kind", "event"}, {"name", name}, {"params", params}});
}

void AttributionSim::LogAdRevenue(const std::string& network, const std::string& mediationNetwork,
                                  double revenue, const std::string& currency, const TextMap& details) {
    revenues_.push_back({network, mediationNetwork, revenue, currency, details});
    if (!log_) return;
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    // Details sit in their own object, so their keys cannot collide with "network" or "revenue".
    for (const auto& [k, v] : details) d[k] = v;
    log_->Append({{"kind", "ad_revenue"},
                  {"name", "ad_revenue"},
                  {"params",
                   {{"network", network},
                    {"mediation", mediationNetwork},
                    {"revenue", revenue},
                    {"currency", currency},
                    {"details", d}}}});
}

}  // namespace sdk
