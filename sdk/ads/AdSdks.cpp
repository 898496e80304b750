#include "sdk/ads/AdSdks.h"

#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/Activity.h"
#include "sdk/mediation/MediationSim.h"
#include "sdk/sim/Services.h"

namespace sdk::ads {
namespace {
AdsSim& Installed() {
    static AdsSim sim = AdsSim::Defaults();
    return sim;
}

mediation::MediationSim* MediationIfSim() {
    return dynamic_cast<mediation::MediationSim*>(&Services::mediation());
}
adnetwork::AdNetworkSim* AdNetworkIfSim() {
    return dynamic_cast<adnetwork::AdNetworkSim*>(&Services::adNetwork());
}
}  // namespace

void Install(const AdsSim& sim) {
    Installed() = sim;
    if (!MediationIfSim()) Services::SetMediation(std::make_unique<mediation::MediationSim>());
    if (!AdNetworkIfSim()) Services::SetAdNetwork(std::make_unique<adnetwork::AdNetworkSim>());
    MediationIfSim()->Configure(sim.mediation, sim.closeInWindow);
    AdNetworkIfSim()->Configure(sim.adNetwork, sim.closeInWindow);
}

void Reset() {
    // Drops the activity's listeners before uncovering the app, so they don't hear the return to
    // the foreground this causes.
    Activity::Reset();
    if (mediation::MediationSim* m = MediationIfSim())
        m->Reset();
    else
        Services::SetMediation(std::make_unique<mediation::MediationSim>());
    if (adnetwork::AdNetworkSim* n = AdNetworkIfSim())
        n->Reset();
    else
        Services::SetAdNetwork(std::make_unique<adnetwork::AdNetworkSim>());
    Installed() = AdsSim::Defaults();
}

const AdsSim& installed() {
    return Installed();
}

// Starts at 1 and is not restarted by Reset, so order numbers keep rising across resets.
long NextCallOrder() {
    static long next = 0;
    return ++next;
}

}  // namespace sdk::ads
