#pragma once
// What both advertising adapters ask of the hub: its events, its ledger and the unit settings.
// Each call does nothing while there is no hub (an adapter built on its own in a test).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/services/bridge/BridgeController.h"

namespace TolviMobileAds::adapter {

inline Brisalt::Bridge::BridgeController* Hub() {
    return Brisalt::Bridge::BridgeController::instance.get();
}

inline void LogAds(Brisalt::Bridge::AdsEvent e, const std::optional<std::string>& placement,
                   const std::string& error = "") {
    if (auto* hub = Hub()) hub->LogAdsEvent(e, placement, error);
}

inline void HubEvent(const std::string& name) {
    if (auto* hub = Hub()) hub->LogEvent(name);
}

inline void Ledger(const std::function<void(Brisalt::Bridge::AdsLedger&)>& fn) {
    if (auto* hub = Hub()) fn(hub->ledger);
}

// A unit setting; a missing one is logged and leaves `what` off.
inline std::string Setting(const char* key, const char* what) {
    try {
        return engine::Settings::GetString(key);
    } catch (const std::runtime_error& e) {
        engine::Debug::LogWarning(std::string(e.what()) + "; that advertising " + what + " stays off");
        return "";
    }
}

}  // namespace TolviMobileAds::adapter
