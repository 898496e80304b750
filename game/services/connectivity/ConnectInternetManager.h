#pragma once
// The connectivity monitor: whether the device is online, from the Wi-Fi state and name lookups
// of well-known hosts. Every check ends in `isOnline` and one of two events; while offline it
// checks again every 15 s of game time. The lookups block, so they run on a worker thread; the
// answer, `isOnline` and the events come on the main thread.
//
// It is made at run time, on an object of its own that survives scene changes; a second one
// removes itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Jobs.h"

namespace sdk {
class HostResolver;
}

namespace Brisalt {

// The Wi-Fi states as the operating system numbers them.
enum class WifiStatus {
    WIFI_STATE_DISABLED = 1,
    WIFI_STATE_DISABLING = 0,
    WIFI_STATE_UNKNOWN = 4,
    WIFI_STATE_ENABLING = 2,
    WIFI_STATE_ENABLED = 3,
};
const char* ToString(WifiStatus s);

class ConnectInternetManager : public engine::Component {
    ENGINE_COMPONENT(ConnectInternetManager)
public:
    static inline engine::Ref<ConnectInternetManager> instance;
    // Makes the monitor when there is none (the clock's start-up does, through its hook).
    static void StartIfAbsent();

    bool isFirst = false;   // a check has run
    bool isOnline = false;  // the last check's answer; false before the first
    engine::Event<> onConnectInternet;
    engine::Event<> onDisconnectInternet;

    // What one round of lookups came to, with the lines it has for the log.
    struct LookupOutcome {
        enum class Kind { Online, Offline, Failed } kind = Kind::Offline;
        std::vector<std::string> log;  // network errors and "Time Out!", in order
        std::string failure;           // Failed: the lookup error that ended the round
        int lookups = 0;
    };

    // The seams to the platform, for tests. Unset: the engine's worker and a steady clock. The
    // resolver and the Wi-Fi state are the installed services' (sdk::Services); without a
    // resolver every name resolves.
    using Worker =
        std::function<void(std::function<LookupOutcome()> work, std::function<void(LookupOutcome)> done)>;
    static inline Worker runOnWorker;
    // Seconds of a steady clock, read between lookups on the worker.
    static inline std::function<double()> lookupClock;

    // Checks now: a pending re-check is dropped. A check asked for while lookups are running
    // runs once they have answered.
    void Check();
    // The same check; the matching action runs before the matching event.
    void CheckInternet(const engine::Action& onConnected, const engine::Action& onDisconnect);
    // The lookups on the calling thread: blocks for as long as they take.
    bool IsOnline();
    WifiStatus DeviceWifiAndroidRequest();
    int getAPI_Level();

    // Up to ten lookups of `hosts`, until one resolves, one fails with an error that is not a
    // network error, or more than 5 s of `seconds` have passed after a lookup; a cancelled
    // `token` stops them at once.
    static LookupOutcome LookupHosts(const std::vector<std::string>& hosts, sdk::HostResolver& resolver,
                                     const std::function<double()>& seconds,
                                     const engine::Jobs::CancelToken& token = engine::Jobs::CancelToken());

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

private:
    struct Pending {
        engine::Action onConnected, onDisconnect;
    };
    engine::IEnumerator FirstCheck();
    engine::IEnumerator Recheck();
    void StartCheck(std::vector<Pending> actions);
    void Report(WifiStatus wifi, const LookupOutcome& outcome, const std::vector<Pending>& actions);
    static std::vector<std::string> Hosts();

    engine::Coroutine recheck_;
    bool checking_ = false;
    bool again_ = false;
    std::vector<Pending> queued_;
};

}  // namespace Brisalt
