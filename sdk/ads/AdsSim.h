#pragma once
// How the two simulated advertising SDKs behave: the advertising simulation file (the program's
// --ads-sim FILE, by default assets/ads-sim.json, which documents every key). One section per
// SDK ("mediation", "ad_network") with its start-up delay, its networks and one object per
// format, and a "player" section for the simulated player. Members whose names start with "_"
// are notes; an unknown member is reported as a warning, a bad value is an error naming the
// file and the field.
//
// Everything is deterministic: fill rates and display failures are spread evenly over the
// loads (EvenShare), networks take turns by their shares (NetworkTurns), and every delay is a
// fixed number of seconds.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {

struct SimError {
    int code = 0;
    std::string message;
};

// One format of one SDK ("interstitial", "banner", ...).
struct FormatSim {
    double fillRate = 1;         // share of loads that get an advertisement, 0 to 1
    float loadSeconds = 1;       // how long a load takes (real seconds)
    SimError loadError;          // what a load without an advertisement reports
    double displayFailRate = 0;  // share of shows that fail (full-screen formats)
    SimError displayError;
    float countdownSeconds = 0;  // full-screen: until the close button (interstitial, app-open) or
                                 // the reward (rewarded)
    float closeSeconds = 0;      // full-screen: when the simulated player closes it
    float refreshSeconds = 0;    // banners: a new advertisement this often while shown; 0: never
    bool collapsible = true;     // ad-network banner: a request asking for it gets a collapsible one
};

struct NetworkSim {
    std::string name;
    double share = 1;                       // how often it serves, against the others
    std::map<std::string, double> revenue;  // format -> US dollars per impression
};

struct SdkSim {
    float initSeconds = 0.5f;
    std::vector<NetworkSim> networks;
    std::map<std::string, FormatSim> formats;

    // The format's settings; the defaults when the file has none for it.
    const FormatSim& Format(std::string_view format) const;
};

struct AdsSim {
    SdkSim mediation;
    SdkSim adNetwork;
    // The simulated player closes full-screen advertisements in a window too (otherwise only in
    // runs without a window; in a window the person at it presses the close button).
    bool closeInWindow = false;
    std::string source = "ads-sim";

    // Every SDK and format at its defaults: fills always, one network each.
    static AdsSim Defaults();
    // Throws std::runtime_error naming the file and field (engine::JsonError for a file that is
    // missing, too large, too deep or not JSON).
    static AdsSim FromFile(const std::filesystem::path& file);
    static AdsSim FromText(std::string_view text, const std::string& source = "ads-sim");
};

// The formats each section knows.
inline constexpr std::string_view kMediationFormats[] = {"banner", "mrec", "interstitial", "rewarded"};
inline constexpr std::string_view kAdNetworkFormats[] = {"app_open", "interstitial", "banner"};

// A share spread evenly over a run of trials: trial n (from 1) succeeds when
// ceil(n * rate) > ceil((n - 1) * rate). The first trial succeeds for any rate above 0; 0.75
// fails every fourth; 0 never succeeds, 1 always.
class EvenShare {
public:
    explicit EvenShare(double rate = 1);
    bool Next();
    void SetRate(double rate);

private:
    std::int64_t millionths_;
    std::int64_t n_ = 0;
};

// Networks take turns by their shares (smooth weighted round robin): shares 2 and 1 give
// A, B, A, A, B, A, ... Empty when there are no networks with a share above 0.
class NetworkTurns {
public:
    explicit NetworkTurns(const std::vector<NetworkSim>* networks = nullptr) : networks_(networks) {}
    const NetworkSim* Next();

private:
    const std::vector<NetworkSim>* networks_;
    std::vector<double> current_;
};

}  // namespace sdk::ads
