#pragma once
// The two advertising stand-ins, as installed in sdk::Services, configured from the advertising
// simulation and reset together.
#include "sdk/ads/AdsSim.h"

namespace sdk::ads {

// The mediation SDK and the ad-network SDK behave as `sim` says from now on; what they have
// loaded, their listeners and their logs stay. Installs the stand-ins where another SDK is
// installed.
void Install(const AdsSim& sim);
// Both stand-ins and the app's activity back to their defaults, with every view removed.
void Reset();
// The behaviour installed last.
const AdsSim& installed();
// Numbers the calls both SDKs record, in the order they were made.
long NextCallOrder();

}  // namespace sdk::ads
