#pragma once
// What the simulated advertising SDKs put on screen, like the test advertisements of real
// SDKs: every view says it is a test advertisement and names its format, its SDK, the network
// that served it and the placement it was shown for. Each view is an object of its own outside
// the scenes, with a canvas drawn above every screen of the app (full-screen advertisements
// above the banners); the SDKs make, change and remove them.
//
// Sizes are in the views' reference canvas of 1080 units across the screen's width.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk::ads {

struct AdLabel {
    std::string format;     // "Interstitial", "Rewarded", "App open", "Banner", "MREC", ...
    std::string sdk;        // which SDK serves it
    std::string network;    // the network that filled it
    std::string placement;  // empty: none given
    std::string unitId;
};

// Canvas units across the screen's width, and per density-independent pixel of a phone 411
// such pixels wide.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kUnitsPerDp = kCanvasWidth / 411;
// The test advertiser's page, which a click on a test advertisement opens.
inline constexpr const char* kTestAdvertiserUrl = "https://www.example.com/";
// The smallest control a finger hits reliably, in density-independent pixels.
inline constexpr float kMinTouchDp = 48;

// A full-screen test advertisement. Interstitials and app-open advertisements show their close
// button once the countdown is over; a rewarded one counts down to its reward and can be closed
// at any time (closing before the end forgoes the reward). It is another activity in front of
// the app: it runs while the app is paused, on unscaled time, and so does the simulated player
// who closes it.
class FullScreenAdView : public engine::Component {
    ENGINE_COMPONENT(FullScreenAdView)
public:
    struct Options {
        AdLabel label;
        float countdownSeconds = 0;
        bool rewarded = false;
        std::function<void()> onClick;          // "Learn more"
        std::function<void()> onCountdownDone;  // the countdown reached 0 (once)
        std::function<void()> onCloseButton;    // the close button was pressed
        // The simulated player presses close this many seconds after it opened; below 0 nobody
        // does (the person at the window presses it).
        float playerCloseSeconds = -1;
    };
    // Puts it on screen; the caller removes it with engine::Destroy on its object.
    static FullScreenAdView* Open(Options options);

    float remaining() const { return remaining_; }
    bool countdownDone() const { return done_; }
    // The close button, shown when it can be pressed.
    engine::GameObject* closeButton() const { return closeButton_.get(); }
    const AdLabel& label() const { return options_.label; }

    // Its parts, run-time state only: a copy points at its own.
    static void DeclareFields(engine::FieldList<FullScreenAdView>& f);
    void Update() override;

private:
    void Build();
    void Refresh();

    Options options_;
    float remaining_ = 0;
    float open_ = 0;  // seconds on screen
    bool done_ = false;
    bool playerClosed_ = false;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> countdownBadge_;
    engine::Ref<engine::Text> countdownText_;
    engine::Ref<engine::Text> rewardText_;
    engine::Ref<engine::Image> rewardBar_;
};

// A banner, a medium rectangle or a collapsible banner at the bottom of the screen. A
// collapsible banner opens expanded with a collapse arrow above it; the arrow folds it to its
// anchored height. Expanded, a press on it never reaches the app under it, and only one on
// its creative is a click.
class BannerAdView : public engine::Component {
    ENGINE_COMPONENT(BannerAdView)
public:
    enum class Kind { Banner, MRec, Collapsible };
    struct Options {
        Kind kind = Kind::Banner;
        AdLabel label;
        float width = kCanvasWidth;  // canvas units
        float height = 150;
        float expandedHeight = 0;  // collapsible: the height while expanded
        std::function<void()> onClick;
        std::function<void()> onCollapsed;
    };
    static BannerAdView* Open(Options options);

    void SetVisible(bool visible);
    bool visible() const;
    // A new advertisement in the same view (a refresh).
    void SetLabel(const AdLabel& label);
    const AdLabel& label() const { return options_.label; }
    bool expanded() const { return expanded_; }
    // As the collapse arrow does.
    void Collapse();
    engine::GameObject* collapseArrow() const { return arrow_.get(); }
    // The view's frame, for checks of where it sits.
    engine::RectTransform* frame() const;

    // Its parts, run-time state only: a copy points at its own.
    static void DeclareFields(engine::FieldList<BannerAdView>& f);

private:
    void Build();
    void Layout();

    Options options_;
    bool expanded_ = false;
    engine::Ref<engine::GameObject> frame_;
    engine::Ref<engine::GameObject> arrow_;
    engine::Ref<engine::GameObject> creative_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> detail_;
};

}  // namespace sdk::ads
