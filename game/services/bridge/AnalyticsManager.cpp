/*
 * Turns advertising events, game events and user properties into calls on the analytics and
 * attribution platforms. The instance methods that send first ask Ready and then fetch the
 * platform, so a call made too early or without a platform is lost without an error. Advertising
 * events get their name from AdsKey, while game events pass their name through and have typed
 * values converted by ParseParameter. Reading a remote value and the static revenue and
 * attribution calls skip the Ready test and need just the platform.
 */
#include "game/services/bridge/AnalyticsManager.h"

#include "engine/Log.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

std::string ToString(AdsEvent e) {
    const auto i = static_cast<int>(e);
    // The value can serve as an index because AdsEvent.h asserts at compile time that each event
    // stands at its value's place.
    if (i >= 0 && i < kAdsEventCount) return kAdsEvents[i].member;
    return std::to_string(i);
}

AnalyticsManager::AnalyticsManager() {
    for (const AdsEventName& e : kAdsEvents) AdsKey[e.event] = e.name;
}

bool AnalyticsManager::Ready() {
    // The hook is tested before the call because calling an empty std::function throws.
    return ready && ready();
}

void AnalyticsManager::LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                                   const std::string& errorMsg) {
    if (!Ready()) return;
    auto it = AdsKey.find(eventType);
    if (it == AdsKey.end()) {
        engine::Debug::Log("gg No such event type " + ToString(eventType));
        return;
    }
    std::vector<sdk::Parameter> parameters;
    // The error text travels only with a placement: none drops the error too, while an empty
    // placement with the error "no fill" still sends errormsg alone.
    if (placement) {
        if (!placement->empty()) parameters.push_back({"placement", *placement});
        if (!errorMsg.empty()) parameters.push_back({"errormsg", errorMsg});
    }
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics()) a->LogEvent(it->second, parameters);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
    if (!Ready()) return;
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics()) a->LogEvent(eventName);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName, const std::string& paramName,
                                    const std::string& paramValue) {
    if (!Ready()) return;
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics())
        a->LogEvent(eventName, {{paramName, paramValue}});
}

void AnalyticsManager::LogGameEvent(const std::string& eventName, const ParameterMap& parameters) {
    if (!Ready()) return;
    std::vector<sdk::Parameter> list;
    list.reserve(parameters.size());
    // Names are not merged, so a name given twice is passed on twice.
    for (const auto& [name, value] : parameters) list.push_back(ParseParameter(name, value));
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics()) a->LogEvent(eventName, list);
}

sdk::Parameter AnalyticsManager::ParseParameter(const std::string& paramName,
                                                const AnalyticsValue& paramValue) {
    // Each alternative of the variant has its own overload, so no implicit numeric conversion
    // chooses the type: a signed 7 is sent as a 64-bit integer, an unsigned 7 as the text "7". A
    // new alternative in AnalyticsValue needs its overload here.
    struct Visit {
        const std::string& name;
        sdk::Parameter operator()(const std::string& v) const { return {name, v}; }
        sdk::Parameter operator()(std::int32_t v) const { return {name, std::int64_t{v}}; }
        sdk::Parameter operator()(std::int64_t v) const { return {name, v}; }
        sdk::Parameter operator()(float v) const { return {name, double{v}}; }
        sdk::Parameter operator()(double v) const { return {name, v}; }
        sdk::Parameter operator()(long double v) const { return {name, static_cast<double>(v)}; }
        sdk::Parameter operator()(bool v) const { return {name, std::string(v ? "True" : "False")}; }
        sdk::Parameter operator()(std::uint32_t v) const { return {name, std::to_string(v)}; }
        sdk::Parameter operator()(std::uint64_t v) const { return {name, std::to_string(v)}; }
    };
    return std::visit(Visit{paramName}, paramValue);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Ready()) return;
    // Logged after the readiness test, so a dropped property leaves no trace in the log either.
    engine::Debug::Log(name + ": " + value);
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics()) a->SetUserProperty(name, value);
}

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) const {
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    // Without a platform the answer is an empty text, which a caller cannot tell from an empty
    // remote value.
    return a ? a->GetValue(cfgName).StringValue() : std::string();
}

void AnalyticsManager::LogRevenueEvent(const std::string& eventName,
                                       const std::vector<sdk::Parameter>& parameters) {
    if (sdk::AnalyticsPlatform* a = sdk::Services::analytics()) a->LogEvent(eventName, parameters);
}

void AnalyticsManager::LogAttributionEvent(const std::string& eventName,
                                           const std::optional<sdk::TextMap>& values) {
    if (sdk::Attribution* a = sdk::Services::attribution()) a->SendEvent(eventName, values);
}

void AnalyticsManager::LogAttributionAdRevenue(const std::string& network,
                                               const std::string& mediationNetwork, double revenue,
                                               const std::string& currency, const sdk::TextMap& details) {
    if (sdk::Attribution* a = sdk::Services::attribution())
        a->LogAdRevenue(network, mediationNetwork, revenue, currency, details);
}

}  // namespace Brisalt::Bridge
