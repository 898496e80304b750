#pragma once
// The one forwarder of advertising events, game events and user properties to the analytics
// platform. Everything it forwards is dropped, not queued, until the hub's isCheckFirebase is
// raised. Revenue events and attribution events are not held back: the advertising adapters
// report them through the Log...Revenue and LogAttribution... calls below.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "game/services/bridge/AdsEvent.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/attribution/Attribution.h"

namespace Brisalt::Bridge {

// A value of a game event's parameter before ParseParameter types it. long double stands for
// a decimal; bool and the unsigned integers are the "other" values sent as their text.
using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, long double, bool,
                                    std::uint32_t, std::uint64_t>;
// Parameters in the order they are sent.
using ParameterMap = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsManager : public engine::Component {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    AnalyticsManager();

    // The event name of every advertising event, filled from kAdsEvents when the component is
    // made.
    std::map<AdsEvent, std::string> AdsKey;

    // `placement` none adds no parameter at all; an empty placement or error text is left out.
    void LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                     const std::string& errorMsg);
    void LogGameEvent(const std::string& eventName);
    void LogGameEvent(const std::string& eventName, const std::string& paramName,
                      const std::string& paramValue);
    void LogGameEvent(const std::string& eventName, const ParameterMap& parameters);
    // Text stays text; floats, doubles and decimals become doubles; 32- and 64-bit integers
    // become 64-bit integers; anything else becomes its text ("True", "7").
    static sdk::Parameter ParseParameter(const std::string& paramName, const AnalyticsValue& paramValue);
    void SetUserProperty(const std::string& name, const std::string& value);
    // The remote value's text under exactly that key.
    std::string GetConfigData(const std::string& cfgName) const;

    // Straight to the platforms, whether or not the analytics platform is ready.
    static void LogRevenueEvent(const std::string& eventName, const std::vector<sdk::Parameter>& parameters);
    static void LogAttributionEvent(const std::string& eventName,
                                    const std::optional<sdk::TextMap>& values = std::nullopt);
    static void LogAttributionAdRevenue(const std::string& network, const std::string& mediationNetwork,
                                        double revenue, const std::string& currency,
                                        const sdk::TextMap& details);

    // Whether the analytics services are ready (the hub's isCheckFirebase): the hub, a layer
    // above, fills this in while it lives; until then nothing is sent.
    static inline std::function<bool()> ready;

private:
    static bool Ready();
};

}  // namespace Brisalt::Bridge
