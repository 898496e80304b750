#include "sdk/ads/AdSdks.h"

#include "sdk/adnetwork/MobileAds.h"
#include "sdk/ads/Activity.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk::ads {
namespace {
AdsSim& Installed() {
    static AdsSim sim = AdsSim::Defaults();
    return sim;
}
}  // namespace

void Install(const AdsSim& sim) {
    Installed() = sim;
    mediation::MediationSdk::Instance().Configure(sim.mediation, sim.closeInWindow);
    adnetwork::MobileAds::Instance().Configure(sim.adNetwork, sim.closeInWindow);
}

void Reset() {
    Activity::Reset();
    mediation::MediationSdk::Instance().Reset();
    adnetwork::MobileAds::Instance().Reset();
    Installed() = AdsSim::Defaults();
}

const AdsSim& installed() {
    return Installed();
}

long NextCallOrder() {
    static long next = 0;
    return ++next;
}

}  // namespace sdk::ads
