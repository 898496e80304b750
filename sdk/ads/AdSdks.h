#pragma once
// Both advertising stand-ins at once: configured from the advertising simulation, and reset.
#include "sdk/ads/AdsSim.h"

namespace sdk::ads {

// The mediation SDK and the ad-network SDK behave as `sim` says from now on.
void Install(const AdsSim& sim);
// Both SDKs and the app's activity back to their defaults, with every view removed.
void Reset();
// The behaviour installed last.
const AdsSim& installed();
// Numbers the calls both SDKs record, in the order they were made.
long NextCallOrder();

}  // namespace sdk::ads
