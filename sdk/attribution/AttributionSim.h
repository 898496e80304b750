#pragma once
// The attribution stand-in. Every event and revenue report is kept in memory for tests and
// appended to attribution.jsonl in the data folder:
//   {"time":"...","id":"DEVICE-1","kind":"event","name":"level_start_001","params":null}
//   {"time":"...","id":"DEVICE-2","kind":"ad_revenue","name":"ad_revenue","params":{"network":"...",
//    "mediation":"...","revenue":0.0123,"currency":"USD","details":{...}}}
// The "attribution" section of the services simulation file has one setting, "log_max_bytes":
// past that size the oldest lines are dropped.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sdk/attribution/Attribution.h"
#include "sdk/sim/EventLog.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk {

class AttributionSim final : public Attribution {
public:
    AttributionSim(const SimSection& section, const std::filesystem::path& dataDir,
                   const std::string& deviceId = "");

    void Start() override;
    bool started() const override { return started_; }
    void SendEvent(const std::string& name, const std::optional<TextMap>& values = std::nullopt) override;
    void LogAdRevenue(const std::string& network, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const TextMap& details) override;

    struct Event {
        std::string name;
        std::optional<TextMap> values;
    };
    struct Revenue {
        std::string network, mediationNetwork;
        double revenue;
        std::string currency;
        TextMap details;
    };
    const std::vector<Event>& events() const { return events_; }
    const std::vector<Revenue>& revenues() const { return revenues_; }
    EventLog* log() { return log_.get(); }

private:
    bool started_ = false;
    std::vector<Event> events_;
    std::vector<Revenue> revenues_;
    std::unique_ptr<EventLog> log_;
};

}  // namespace sdk
