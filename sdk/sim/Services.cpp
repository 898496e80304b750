#include "sim/Services.h"

#include "analytics/AnalyticsSim.h"
#include "android/AndroidServicesSim.h"
#include "attribution/AttributionSim.h"

namespace sdk::Services {
namespace {
struct Registry {
    std::unique_ptr<AnalyticsPlatform> analytics;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<AndroidServices> android;
    ServicesSim sim;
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
const ServicesSim& sim() {
    return R().sim;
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
void SetSim(ServicesSim sim) {
    R().sim = std::move(sim);
}

Sims InstallSims(ServicesSim sim, const SimOptions& options) {
    auto analytics = std::make_unique<AnalyticsSim>(
        sim.Section("analytics"),
        AnalyticsSimOptions{options.dataDir, options.remoteConfigUrl, options.analyticsUploadUrl});
    auto attribution = std::make_unique<AttributionSim>(sim.Section("attribution"), options.dataDir);
    auto android = std::make_unique<AndroidServicesSim>(sim.Section("android"), options.dataDir);
    Sims out{analytics.get(), attribution.get(), android.get()};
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
    R().sim = ServicesSim();
}

}  // namespace sdk::Services
