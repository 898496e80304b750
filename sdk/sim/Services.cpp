#include "sdk/sim/Services.h"

#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/attribution/AttributionSim.h"
#include "sdk/consent/ConsentSim.h"
#include "sdk/mediation/MediationSim.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/review/ReviewSim.h"

namespace sdk::Services {
namespace {
struct Registry {
    std::unique_ptr<AnalyticsPlatform> analytics;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<AndroidServices> android;
    std::shared_ptr<HostResolver> resolver;
    ServicesSim sim;
    std::unique_ptr<consent::ConsentSdk> consent = std::make_unique<consent::ConsentSim>();
    std::unique_ptr<review::ReviewSdk> review = std::make_unique<review::ReviewSim>();
    std::unique_ptr<mediation::MediationSdk> mediation = std::make_unique<mediation::MediationSim>();
    std::unique_ptr<adnetwork::AdNetworkSdk> adNetwork = std::make_unique<adnetwork::AdNetworkSim>();
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

AnalyticsPlatform* analytics() {
    return R().analytics.get();
}
Attribution* attribution() {
    return R().attribution.get();
}
AndroidServices* android() {
    return R().android.get();
}
std::shared_ptr<HostResolver> resolver() {
    return R().resolver;
}
const ServicesSim& sim() {
    return R().sim;
}
consent::ConsentSdk& consent() {
    return *R().consent;
}
review::ReviewSdk& review() {
    return *R().review;
}
mediation::MediationSdk& mediation() {
    return *R().mediation;
}
adnetwork::AdNetworkSdk& adNetwork() {
    return *R().adNetwork;
}

void SetAnalytics(std::unique_ptr<AnalyticsPlatform> s) {
    R().analytics = std::move(s);
}
void SetAttribution(std::unique_ptr<Attribution> s) {
    R().attribution = std::move(s);
}
void SetAndroid(std::unique_ptr<AndroidServices> s) {
    R().android = std::move(s);
}
void SetResolver(std::shared_ptr<HostResolver> s) {
    R().resolver = std::move(s);
}
void SetSim(ServicesSim sim) {
    R().sim = std::move(sim);
}
void SetConsent(std::unique_ptr<consent::ConsentSdk> s) {
    R().consent = s ? std::move(s) : std::make_unique<consent::ConsentSim>();
}
void SetReview(std::unique_ptr<review::ReviewSdk> s) {
    R().review = s ? std::move(s) : std::make_unique<review::ReviewSim>();
}
void SetMediation(std::unique_ptr<mediation::MediationSdk> s) {
    R().mediation = s ? std::move(s) : std::make_unique<mediation::MediationSim>();
}
void SetAdNetwork(std::unique_ptr<adnetwork::AdNetworkSdk> s) {
    R().adNetwork = s ? std::move(s) : std::make_unique<adnetwork::AdNetworkSim>();
}

Sims InstallSims(ServicesSim sim, const SimOptions& options) {
    auto android = std::make_unique<AndroidServicesSim>(sim.Section("android"), options.dataDir);
    // The event logs' ids start with the device's, so they are unique beyond this device too.
    const std::string device = options.dataDir.empty() ? "" : android->GetDeviceUniqueIdentifier();
    auto analytics = std::make_unique<AnalyticsSim>(
        sim.Section("analytics"),
        AnalyticsSimOptions{options.dataDir, options.remoteConfigUrl, options.analyticsUploadUrl, device});
    auto attribution = std::make_unique<AttributionSim>(sim.Section("attribution"), options.dataDir, device);
    auto resolver = MakeResolver(sim.Section("resolver"));
    const consent::Simulation consentSim = consent::ConsentSim::ReadSimulation(sim.Section("consent"));
    const review::Simulation reviewSim = review::ReviewSim::ReadSimulation(sim.Section("review"));
    Sims out{analytics.get(), attribution.get(), android.get()};
    if (!dynamic_cast<consent::ConsentSim*>(&consent())) SetConsent(nullptr);
    if (!dynamic_cast<review::ReviewSim*>(&review())) SetReview(nullptr);
    consent::ConsentSim::Installed().Configure(consentSim);
    review::ReviewSim::Installed().Configure(reviewSim);
    SetResolver(std::move(resolver));
    SetAnalytics(std::move(analytics));
    SetAttribution(std::move(attribution));
    SetAndroid(std::move(android));
    SetSim(std::move(sim));
    return out;
}

void Reset() {
    R().analytics.reset();
    R().attribution.reset();
    R().android.reset();
    R().resolver.reset();
    if (auto* c = dynamic_cast<consent::ConsentSim*>(&consent()))
        c->Reset();
    else
        SetConsent(nullptr);
    if (auto* r = dynamic_cast<review::ReviewSim*>(&review()))
        r->Reset();
    else
        SetReview(nullptr);
    ads::Reset();
    R().sim = ServicesSim();
}

}  // namespace sdk::Services
