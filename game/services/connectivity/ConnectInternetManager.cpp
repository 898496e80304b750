/*
 * Decides whether the device is online by looking up host names on a worker and reporting on the
 * main thread. Requests come from the first-check timer, a return of focus, the re-check timer or
 * a caller, and all go through CheckInternet. It either starts a round with StartCheck or, while
 * `checking_` is set, notes that another is wanted. StartCheck gathers everything the worker
 * needs, LookupHosts does the blocking part, and Report updates `isOnline`, runs the actions and
 * fires the event. IsOnline is a separate path that touches none of this state.
 */
#include "game/services/connectivity/ConnectInternetManager.h"

#include <chrono>
#include <stdexcept>

#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/services/time/MyTime.h"
#include "sdk/android/AndroidServices.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/sim/Services.h"

namespace Brisalt {
namespace {

constexpr int kLookups = 10;
constexpr double kLookupLimitSeconds = 5;
constexpr float kRecheckSeconds = 15;

// A steady clock is not moved by changes to the machine's date, so the time limit holds through
// them.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shared pointer goes into the worker's closure, which keeps the resolver alive until the
// lookups end even if another one is installed meanwhile.
std::shared_ptr<sdk::HostResolver> CurrentResolver() {
    if (auto installed = sdk::Services::resolver()) return installed;
    static const auto everyNameResolves =
        std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Online);
    return everyNameResolves;
}

// Throws instead of returning null. DeviceWifiAndroidRequest catches this; a direct call of
// getAPI_Level passes it on to the caller.
sdk::AndroidServices& Phone() {
    sdk::AndroidServices* phone = sdk::Services::android();
    if (!phone) throw std::runtime_error("no current activity");
    return *phone;
}

}  // namespace

const char* ToString(WifiStatus s) {
    switch (s) {
        case WifiStatus::WIFI_STATE_DISABLED:
            return "WIFI_STATE_DISABLED";
        case WifiStatus::WIFI_STATE_DISABLING:
            return "WIFI_STATE_DISABLING";
        case WifiStatus::WIFI_STATE_UNKNOWN:
            return "WIFI_STATE_UNKNOWN";
        case WifiStatus::WIFI_STATE_ENABLING:
            return "WIFI_STATE_ENABLING";
        case WifiStatus::WIFI_STATE_ENABLED:
            return "WIFI_STATE_ENABLED";
    }
    // Reached only by a value outside the enumerators.
    return "WIFI_STATE_UNKNOWN";
}

void ConnectInternetManager::Awake() {
    if (instance && instance.get() != this) {
        // Removes just this component; the object and whatever else is on it stay.
        engine::Destroy(this);
        return;
    }
    instance = this;
    // Only an object without a parent is marked to survive scene changes.
    if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    StartCoroutine(FirstCheck());
}

void ConnectInternetManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

engine::IEnumerator ConnectInternetManager::FirstCheck() {
    co_yield engine::WaitForSecondsRealtime{1};
    // Any earlier check sets `isFirst`, so one asked for within the first second makes this one
    // unnecessary.
    if (!isFirst) Check();
}

void ConnectInternetManager::OnApplicationFocus(bool focus) {
    // Losing focus is ignored, and so is a duplicate that is still waiting to be removed.
    if (!focus || instance.get() != this) return;
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    // No check on focus while the scene with build index 0 is active.
    if (active && active->buildIndex() == 0) return;
    Check();
}

void ConnectInternetManager::Check() {
    CheckInternet(nullptr, nullptr);
}

void ConnectInternetManager::CheckInternet(const engine::Action& onConnected,
                                           const engine::Action& onDisconnect) {
    // Any new request replaces the waiting re-check, so the timer does not add a round of its own
    // soon after this one.
    StopCoroutine(recheck_);
    recheck_ = {};
    isFirst = true;
    // Requests made during a round share one follow-up: three calls lead to a single further round
    // that runs all three pairs of actions. A request without actions still sets `again_`.
    if (checking_) {
        again_ = true;
        if (onConnected || onDisconnect) queued_.push_back({onConnected, onDisconnect});
        return;
    }
    std::vector<Pending> actions;
    if (onConnected || onDisconnect) actions.push_back({onConnected, onDisconnect});
    StartCheck(std::move(actions));
}

void ConnectInternetManager::StartCheck(std::vector<Pending> actions) {
    checking_ = true;
    // The Wi-Fi state, hosts, resolver and clock are all read here, before the work is handed
    // over. The worker gets its own copies and does not touch the component.
    const WifiStatus wifi = DeviceWifiAndroidRequest();
    // The token stops the lookups when the check is dropped (the program ends, the monitor goes).
    auto lookups =
        [hosts = Hosts(), resolver = CurrentResolver(), clock = lookupClock ? lookupClock : SteadySeconds](
            const engine::Jobs::CancelToken& token) { return LookupHosts(hosts, *resolver, clock, token); };
    engine::Ref<ConnectInternetManager> self = this;
    auto done = [self, wifi, actions = std::move(actions)](const LookupOutcome& outcome) {
        ConnectInternetManager* monitor = self.get();
        if (!monitor) return;
        // Cleared before Report, so an action or event handler that asks for a check starts a
        // round instead of being queued behind a finished one.
        monitor->checking_ = false;
        monitor->Report(wifi, outcome, actions);
        if (monitor->again_) {
            monitor->again_ = false;
            // The queue is emptied before the next round starts, so requests made during that
            // round gather in a fresh one and no action runs twice.
            std::vector<Pending> next = std::move(monitor->queued_);
            monitor->queued_.clear();
            // Report has just set the re-check timer if the answer was offline. The follow-up
            // starts now, so that timer is dropped.
            monitor->StopCoroutine(monitor->recheck_);
            monitor->recheck_ = {};
            monitor->StartCheck(std::move(next));
        }
    };
    if (runOnWorker)
        runOnWorker([lookups] { return lookups(engine::Jobs::CancelToken()); }, std::move(done));
    else
        engine::Jobs::Run(std::move(lookups), std::move(done), this);
}

void ConnectInternetManager::Report(WifiStatus wifi, const LookupOutcome& outcome,
                                    const std::vector<Pending>& actions) {
    // The worker only collects its lines; they are written here, on the main thread.
    for (const std::string& line : outcome.log) engine::Debug::Log(line);
    if (outcome.kind == LookupOutcome::Kind::Failed) {
        // Not a network answer: no result, so nothing changes and nobody is told.
        engine::Debug::LogError("Connectivity check ended without an answer: " + outcome.failure);
        return;
    }
    const bool o = outcome.kind == LookupOutcome::Kind::Online;
    engine::Debug::Log(std::string("wifiStatus: ") + ToString(wifi) +
                       "   isConnecting: " + (o ? "True" : "False"));
    // Only DISABLING overrules a successful lookup. With Wi-Fi DISABLED and a name resolved, as on
    // mobile data, the device counts as online.
    if (wifi != WifiStatus::WIFI_STATE_DISABLING && o) {
        // Set before the actions and the event, so their code already reads the new answer.
        isOnline = true;
        for (const Pending& p : actions) engine::InvokeAction(p.onConnected);
        onConnectInternet.Invoke();
    } else {
        isOnline = false;
        for (const Pending& p : actions) engine::InvokeAction(p.onDisconnect);
        onDisconnectInternet.Invoke();
        recheck_ = StartCoroutine(Recheck());
    }
}

engine::IEnumerator ConnectInternetManager::Recheck() {
    co_yield engine::WaitForSeconds{kRecheckSeconds};
    // Cleared first because Check stops whatever `recheck_` holds, which would otherwise be this
    // running coroutine.
    recheck_ = {};
    Check();
}

bool ConnectInternetManager::IsOnline() {
    const LookupOutcome outcome =
        LookupHosts(Hosts(), *CurrentResolver(), lookupClock ? lookupClock : SteadySeconds);
    for (const std::string& line : outcome.log) engine::Debug::Log(line);
    // An empty host list also ends here, as LookupHosts reports it as Failed.
    if (outcome.kind == LookupOutcome::Kind::Failed) throw std::runtime_error(outcome.failure);
    return outcome.kind == LookupOutcome::Kind::Online;
}

ConnectInternetManager::LookupOutcome ConnectInternetManager::LookupHosts(
    const std::vector<std::string>& hosts, sdk::HostResolver& resolver,
    const std::function<double()>& seconds, const engine::Jobs::CancelToken& token) {
    LookupOutcome out;
    // Also guards the modulo below against a division by zero.
    if (hosts.empty()) {
        out.kind = LookupOutcome::Kind::Failed;
        out.failure = "no host names to look up";
        return out;
    }
    const double t0 = seconds();
    for (int index = 0; index < kLookups; ++index) {
        // A short list is gone through again: with three hosts, lookup 3 uses the first one once
        // more.
        const std::string& host = hosts[static_cast<std::size_t>(index) % hosts.size()];
        const sdk::LookupResult r = resolver.Lookup(host, token);
        if (token.cancelled()) break;  // nobody reads this answer
        ++out.lookups;
        if (r.kind == sdk::LookupResult::Kind::Resolved) {
            out.kind = LookupOutcome::Kind::Online;
            return out;
        }
        // An error that is not a network error says nothing about the connection, so the round
        // ends as Failed, not Offline.
        if (r.kind == sdk::LookupResult::Kind::OtherError) {
            out.kind = LookupOutcome::Kind::Failed;
            out.failure = r.message;
            return out;
        }
        out.log.push_back(r.message);
        // Tested only after a lookup that failed. Three failures of 2 seconds each stop the round
        // at 6 seconds, while a single lookup that resolves after 7 still counts as Online.
        if (seconds() - t0 > kLookupLimitSeconds) {
            out.log.emplace_back("Time Out!");
            break;
        }
    }
    // Ten failures, the time limit and a cancelled token all end here.
    out.kind = LookupOutcome::Kind::Offline;
    return out;
}

WifiStatus ConnectInternetManager::DeviceWifiAndroidRequest() {
    try {
        engine::Debug::Log("API Level: " + std::to_string(getAPI_Level()));
        const int state = Phone().GetWifiState();
        // 0 to 4 are exactly the values of WifiStatus, so the cast yields a named state; other
        // numbers go to the catch below.
        switch (state) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                return static_cast<WifiStatus>(state);
            default:
                throw std::runtime_error("getWifiState answered " + std::to_string(state));
        }
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Android request exception: ") + e.what());
        // DISABLED does not block an online answer in Report, so when the phone cannot be asked
        // the lookups alone decide.
        return WifiStatus::WIFI_STATE_DISABLED;
    }
}

int ConnectInternetManager::getAPI_Level() {
    return Phone().GetApiLevel();
}

void ConnectInternetManager::StartIfAbsent() {
    if (!instance)
        engine::GameObject::Create("Connect Internet Manager")->AddComponent<ConnectInternetManager>();
}

std::vector<std::string> ConnectInternetManager::Hosts() {
    std::vector<std::string> hosts;
    const MyTime* time = MyTime::instance.get();
    // Before the game scene has its clock (the loading scene), the same list from the settings.
    std::array<std::string, 5> sites;
    if (!time) {
        try {
            sites = MyTime::SitesFromSettings();
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
            // The empty list makes LookupHosts answer Failed, so unreadable settings are not
            // mistaken for being offline.
            return hosts;
        }
    }
    for (int i = 0; i < kLookups; ++i)
        hosts.push_back(time ? time->GetHostNameOrAddress(i) : MyTime::HostNameOf(sites, i));
    return hosts;
}

}  // namespace Brisalt
