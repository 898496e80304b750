#pragma once
// What the hub drives in the two advertising adapters, which sit a layer above it: the
// mediation adapter (TolviMobileAds::MaxManager) and the ad-network adapter
// (TolviMobileAds::AdmobController) are these, and the hub holds them as these.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace Brisalt::Bridge {

class MediationAds : public engine::Component {
public:
    virtual bool IsInterstitialAvailable() const = 0;
    // Shows the interstitial when one is ready (true); otherwise runs `onClosed` before
    // returning (false).
    virtual bool ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed) = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    // Ends in exactly one of the two callbacks: onRewarded, or onFailed when there is no reward.
    virtual void ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                              const std::function<void()>& onFailed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsMRECsAdsReady() const = 0;
    virtual void ShowMRECsAds() = 0;
    virtual void HideMRECsAds() = 0;
};

class NetworkAds : public engine::Component {
public:
    // The SDK has started.
    virtual bool IsInitialized() const = 0;
    virtual bool IsInterAdsReady() const = 0;
    virtual void ShowInterAds(const std::string& placement, const std::function<void()>& onClose) = 0;
    // The collapsible banner.
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Brisalt::Bridge
