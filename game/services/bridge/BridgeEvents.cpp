// The hub's fan-out of events and user properties, and the level events with their
// once-per-installation marks.
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

// Pads to three digits so the numbers in event names keep one width: 7 gives "007", 42 gives
// "042", 100 stays "100". With `withGameName` an underscore leads, 7 giving "_007", because the
// callers join the result straight onto the game's name.
std::string BridgeController::PaddedLevel(int level, bool withGameName) {
    const std::string n = std::to_string(level);
    if (level < 10) return (withGameName ? "_00" : "00") + n;
    if (level < 100) return (withGameName ? "_0" : "0") + n;
    return (withGameName ? "_" : "") + n;
}

// The overload that takes only a name does the most: it logs, records a request and also reaches
// attribution. The overloads with parameters go to the analytics manager alone, so attribution
// sees a level start by its padded name and not as "start_level".
void BridgeController::LogEvent(const std::string& eventName) {
    engine::Debug::Log(eventName);
    requests_.push_back("LogEvent:" + eventName);
    // Without an analytics manager the game event is dropped, but the attribution call below is
    // static and still goes out.
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(eventName);
    AnalyticsManager::LogAttributionEvent(eventName);
}

void BridgeController::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(eventName, paramName, paramValue);
}

void BridgeController::LogEvent(const std::string& eventName, const ParameterMap& parameters) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(eventName, parameters);
}

void BridgeController::LogEvent(const std::string&, const std::map<std::string, std::string>&) {}

void BridgeController::SetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsManager* a = analytics.get()) a->SetUserProperty(name, value);
}
// The request is recorded before the manager is looked up, so it is there even when no manager
// exists to take the property.
void BridgeController::SetPropertyRetendDay(const std::string& value) {
    requests_.push_back("SetPropertyRetendDay:" + value);
    SetUserProperty("retent_type", value);
}
void BridgeController::SetPropertyDayPlayed(const std::string& value) {
    SetUserProperty("days_playing", value);
}
void BridgeController::SetPropertyLevel(const std::string& value) {
    requests_.push_back("SetPropertyLevel:" + value);
    SetUserProperty("level_reach", value);
}
void BridgeController::SetPropertyAppVersion() {
    // With no Android services the property is left unset; an empty version is not sent in its
    // place.
    if (sdk::AndroidServices* device = sdk::Services::android())
        SetUserProperty("app_version", device->GetVersionName());
}
void BridgeController::SetPropertyCoinSpend(const std::string& value) {
    SetUserProperty("total_spent", value);
}
void BridgeController::SetPropertyCoinEarn(const std::string& value) {
    SetUserProperty("total_earn", value);
}

// Sends two events per call. For level 7, "start_level" carries the number as a parameter each
// time, then comes "level_start_007" on the first call and "level_retry_007" on later ones.
void BridgeController::LogLevelStartWithParameter(int level) {
    requests_.push_back("LogLevelStartWithParameter:" + std::to_string(level));
    LogEvent("start_level", ParameterMap{{"level", level}});
    const std::string mark = "playlevel_" + std::to_string(level);
    std::string name;
    if (GetInt(mark, 0) != 0) {
        name = "level_retry_" + PaddedLevel(level);
    } else {
        // Marked at the first start, not at a win, so a level that was left unfinished counts as a
        // retry next time. The mark is set even when there is no analytics manager to receive the
        // event.
        SetInt(mark, 1);
        name = "level_start_" + PaddedLevel(level);
    }
    LogEvent(name);
}

// A repeated win still sends "win_level", but "level_complete_" goes out once per level, guarded
// by its own mark. That mark is independent of the start mark, so a win counts even if no start
// was recorded.
void BridgeController::LogLevelCompleteWithParameter(int level) {
    requests_.push_back("LogLevelCompleteWithParameter:" + std::to_string(level));
    LogEvent("win_level", ParameterMap{{"level", level}});
    const std::string mark = "winlevel_" + std::to_string(level);
    if (GetInt(mark, 0) != 0) return;
    SetInt(mark, 1);
    LogEvent("level_complete_" + PaddedLevel(level));
}

void BridgeController::LogLevelFailWithParameter(int level) {
    LogEvent("lose_level", ParameterMap{{"level", level}});
}

// The game's name goes into the event name and the parameter key alike: "abc" at level 7 sends
// "start_level_abc" with "level_abc" = 7, then "level_start_abc_007". The name must therefore be
// one that both can hold.
void BridgeController::LogLevelStartWithParameter(const std::string& gamename, int level) {
    LogEvent("start_level_" + gamename, ParameterMap{{"level_" + gamename, level}});
    // This key joins name and number directly ("playlevel_abc7"), while the win key puts an
    // underscore between them ("winlevel_abc_7"). Changing either spelling would make levels
    // already marked on a device count as new.
    const std::string mark = "playlevel_" + gamename + std::to_string(level);
    std::string name;
    if (GetInt(mark, 0) != 0) {
        name = "level_retry_" + gamename + PaddedLevel(level, true);
    } else {
        SetInt(mark, 1);
        name = "level_start_" + gamename + PaddedLevel(level, true);
    }
    LogEvent(name);
}

void BridgeController::LogLevelCompleteWithParameter(const std::string& gamename, int level) {
    LogEvent("win_level_" + gamename, ParameterMap{{"level_" + gamename, level}});
    const std::string mark = "winlevel_" + gamename + "_" + std::to_string(level);
    if (GetInt(mark, 0) != 0) return;
    SetInt(mark, 1);
    LogEvent("level_complete_" + gamename + PaddedLevel(level, true));
}

void BridgeController::LogLevelFailWithParameter(const std::string& gamename, int level) {
    LogEvent("level_fail_" + gamename, ParameterMap{{"level_" + gamename, level}});
}

// The event and its parameters carry the names Firebase Analytics reserves for spending, so
// renaming one would turn it into a custom event or parameter. The amount is passed on as given,
// sign included.
void BridgeController::LogSpendCurrency(const std::string& typeCurrency, int amountSpend,
                                        const std::string& itemName) {
    LogEvent("spend_virtual_currency",
             ParameterMap{
                 {"virtual_currency_name", typeCurrency}, {"value", amountSpend}, {"item_name", itemName}});
}

void BridgeController::LogEarnCurrency(const std::string& typeCurrency, int amountEarn,
                                       const std::string& source) {
    LogEvent(
        "earn_virtual_currency",
        ParameterMap{{"virtual_currency_name", typeCurrency}, {"value", amountEarn}, {"source", source}});
}

}  // namespace Brisalt::Bridge
