#pragma once
// The one point of access to the vendor SDKs and phone services, each behind its interface.
// The program installs the stand-ins at start from the simulation files; a test installs what
// it needs. A service that is not installed reads as null, and callers then skip it; the SDKs
// the game starts itself (consent, review and the two advertising SDKs) are always there,
// their stand-ins at their defaults until configured or replaced.
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/android/AndroidServices.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk::consent {
class ConsentSdk;
}
namespace sdk::review {
class ReviewSdk;
}
namespace sdk::mediation {
class MediationSdk;
}
namespace sdk::adnetwork {
class AdNetworkSdk;
}

namespace sdk {
class HostResolver;
class AnalyticsSim;
class AttributionSim;
class AndroidServicesSim;

namespace Services {

AnalyticsPlatform* analytics();
Attribution* attribution();
AndroidServices* android();
// Name lookups; shared so that a lookup running on a worker keeps it alive.
std::shared_ptr<HostResolver> resolver();
// The simulation file the stand-ins were made from (empty sections when none was loaded).
const ServicesSim& sim();
consent::ConsentSdk& consent();
review::ReviewSdk& review();
mediation::MediationSdk& mediation();
adnetwork::AdNetworkSdk& adNetwork();

void SetAnalytics(std::unique_ptr<AnalyticsPlatform> s);
void SetAttribution(std::unique_ptr<Attribution> s);
void SetAndroid(std::unique_ptr<AndroidServices> s);
void SetResolver(std::shared_ptr<HostResolver> s);
void SetSim(ServicesSim sim);
// Null puts the stand-in back. The SDK replaced must be in use no more: the adapters hold on
// to the one they started.
void SetConsent(std::unique_ptr<consent::ConsentSdk> s);
void SetReview(std::unique_ptr<review::ReviewSdk> s);
void SetMediation(std::unique_ptr<mediation::MediationSdk> s);
void SetAdNetwork(std::unique_ptr<adnetwork::AdNetworkSdk> s);

struct SimOptions {
    std::filesystem::path dataDir;  // where the stand-ins keep their logs
    std::string remoteConfigUrl;
    std::string analyticsUploadUrl;  // empty: no upload
};
struct Sims {
    AnalyticsSim* analytics;
    AttributionSim* attribution;
    AndroidServicesSim* android;
};
// Makes the three stand-ins and the resolver from `sim`'s sections and installs them (and
// `sim`), and configures the consent and review stand-ins from theirs (installing them where
// other SDKs are). Throws std::runtime_error naming the file and field of a bad setting.
Sims InstallSims(ServicesSim sim, const SimOptions& options);

// Removes every service and resets every stand-in, the advertising SDKs' too (tests; the
// program's end).
void Reset();

}  // namespace Services
}  // namespace sdk
