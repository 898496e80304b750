#pragma once
// The attribution service as the game sees it: named events with an optional map of texts, and
// ad-revenue reports. Started by the mediation adapter once its SDK is up.
#include <map>
#include <optional>
#include <string>

namespace sdk {

using TextMap = std::map<std::string, std::string>;

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Start() = 0;
    virtual bool started() const = 0;
    virtual void SendEvent(const std::string& name, const std::optional<TextMap>& values = std::nullopt) = 0;
    // One paid impression: the network that served it, the mediation platform's kind, the
    // revenue in `currency`, and the details of the impression.
    virtual void LogAdRevenue(const std::string& network, const std::string& mediationNetwork, double revenue,
                              const std::string& currency, const TextMap& details) = 0;
};

}  // namespace sdk
