#pragma once
// What the two advertising stand-ins have in common, whatever the shape of their SDK: the
// behaviour they simulate (one SDK's section of the advertising simulation), the log of the
// app's calls, the loads asked for and filled per format, the draws that decide whether a load
// fills, which network serves it and what its impression pays, the draws of display failures,
// when the simulated player closes a full-screen advertisement, and the answers and views a
// reset drops.
//
// Draws are per format and deterministic (AdsSim.h): a load fills when the format's fill share
// says so and a network with a share above 0 takes its turn; otherwise it misses, takes no
// network's turn and answers with the format's load error.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "sdk/ads/AdsSim.h"

namespace sdk::ads {

class FullScreenAdView;

// A call the app made, with the game clock of the call; `order` runs across both SDKs, so it
// tells which of two calls came first.
struct SdkCall {
    float time;
    std::string text;
    long order;
};

// Loads asked for and loads that got an advertisement, of one format.
struct LoadCount {
    int requested = 0;
    int filled = 0;
};

// A load that got an advertisement.
struct Fill {
    const NetworkSim* network;
    double revenue;  // US dollars one impression of it pays
    int number;      // fills of this format so far, this one included
};

class AdSimCore {
public:
    AdSimCore(const AdSimCore&) = delete;
    AdSimCore& operator=(const AdSimCore&) = delete;
    AdSimCore(AdSimCore&&) = default;
    AdSimCore& operator=(AdSimCore&&) = default;
    virtual ~AdSimCore() = default;

    // The behaviour to simulate from now on (loads and shows already under way keep theirs);
    // the draws start again.
    void Configure(const SdkSim& sim, bool closeInWindow);

    // The app's calls in order: each SDK names them in its own words.
    const std::vector<SdkCall>& calls() const { return calls_; }
    // Per format ("banner", "rewarded", ...).
    const std::map<std::string, LoadCount>& loads() const { return loads_; }

    // The full-screen advertisement on screen, if any; closing it is what its close button does.
    virtual FullScreenAdView* showing() const = 0;
    virtual void CloseShowing() = 0;

    // Takes every view the SDK has put on screen away (a reset, before the SDK is dropped).
    void RemoveViews();

protected:
    explicit AdSimCore(SdkSim sim) : sim_(std::move(sim)) {}

    void Record(std::string text);
    // `fn` on the main thread after `seconds` of real time (0: the next frame), unless this SDK
    // is gone by then.
    void Later(float seconds, std::function<void()> fn) const;
    // One load of `format`, counted: the fill, or none for a miss (then LoadError says why).
    std::optional<Fill> Draw(const std::string& format);
    const SimError& LoadError(const std::string& format) const { return Format(format).loadError; }
    // One show of `format`: whether it fails to display.
    bool DisplayFails(const std::string& format);
    const FormatSim& Format(std::string_view format) const { return sim_.Format(format); }
    float initSeconds() const { return sim_.initSeconds; }
    // When the simulated player closes a full-screen advertisement shown now, counted from the
    // show; none where the person at the window closes it. An advertisement with a close button
    // that waits for its countdown is closed once the button is there; a rewarded one at the
    // player's time, forgoing the reward when that comes before the end of the countdown.
    std::optional<float> PlayerCloseSeconds(const std::string& format, bool closableAtOnce) const;
    // Keeps a view this SDK made, so that RemoveViews finds it.
    void Track(const engine::Ref<engine::GameObject>& view);
    // Alive while this SDK is: answers and ads that outlive it check it.
    const std::shared_ptr<int>& alive() const { return alive_; }

private:
    SdkSim sim_;
    bool closeInWindow_ = false;
    std::map<std::string, EvenShare> fills_, displays_;
    std::map<std::string, NetworkTurns> turns_;
    std::vector<SdkCall> calls_;
    std::map<std::string, LoadCount> loads_;
    std::vector<engine::Ref<engine::GameObject>> views_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::ads
