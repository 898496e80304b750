/*
 * Draws the test advertisements: a full-screen page with a countdown, and a strip at the bottom of
 * the screen that can also be an MREC or a collapsible banner. Each Open makes a root object with
 * its own canvas, stores the options, builds the child objects once and then applies the current
 * state to them. After that, Refresh in the full-screen view and Layout in the banner are what
 * bring the objects in line with the state. What happens to the advertisement is reported through
 * the callbacks in the options; the views do not remove themselves when one fires.
 */
#include "sdk/ads/TestAdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/sim/Services.h"

namespace sdk::ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// Above every canvas of the app; full-screen advertisements above the banners, and the
// consent form above both.
constexpr int kBannerSortingOrder = 31000;
constexpr int kFullScreenSortingOrder = 31500;

constexpr Color kInk = Color::FromRGB(0x111827);
constexpr Color kInkSoft = Color::FromRGB(0x4B5563);
constexpr Color kBadge = Color::FromRGB(0xFBBF24);
constexpr Color kBackdrop = Color::FromRGB(0x0F172A);
constexpr Color kPaper = Color::FromRGB(0xF8FAFC);
constexpr Color kStrip = Color::FromRGB(0xEEF2F7);
constexpr Color kRule = Color::FromRGB(0xCBD5E1);

// Compares the display text of the format, capitals included, so these names must agree with what
// callers put into AdLabel. Collapsible banners are matched by prefix, and any other name, such as
// "Interstitial", gets the last colour.
Color Accent(const std::string& format) {
    if (format == "Rewarded") return Color::FromRGB(0x059669);
    if (format == "App open") return Color::FromRGB(0xEA580C);
    if (format == "MREC") return Color::FromRGB(0x7C3AED);
    if (format.starts_with("Collapsible")) return Color::FromRGB(0x0284C7);
    if (format == "Banner") return Color::FromRGB(0x2563EB);
    return Color::FromRGB(0x4F46E5);
}

GameObject* Root(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    // Keeps the advertisement through a change of scene.
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {kCanvasWidth, 1920};
    scaler->matchWidthOrHeight = 0;  // the width is the measure: banners span it exactly
    // Presses need an event system. One is added only when the app has none at this moment, so
    // that two do not handle the same press.
    if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();
    return root;
}

// Both anchors are set to the same point, so the size delta is the size itself and the position is
// measured from that point to the pivot. Callers that want a stretched part change the anchors
// afterwards.
RectTransform* Rect(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Centred(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
    return Rect(parent, name, anchor, {0.5f, 0.5f}, pos, size);
}

// Images let presses through unless asked otherwise, so decoration laid over a button does not
// swallow its presses.
engine::Image* Fill(RectTransform* at, Color color, float radius = 0, bool takesPresses = false) {
    auto* img = at->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = takesPresses;
    return img;
}

engine::Text* Label(RectTransform* at, const std::string& text, float size, Color color, TextAnchor align,
                    bool bold = false) {
    auto* t = at->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // Long names shrink to fit their box instead of spilling out, down to half the size: a text of
    // 104 may go to 52.
    t->bestFit = true;
    t->maxFontSize = size;
    t->minFontSize = size * 0.5f;
    return t;
}

// The image passed as target must have been filled with takesPresses on, or the button is never
// hit.
void OnPress(GameObject* go, engine::Image* target, std::function<void()> fn) {
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = target;
    button->onClick.AddListener(std::move(fn));
}

// The yellow "Test Ad" mark every test advertisement carries.
void TestBadge(engine::Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos, float height) {
    // The width follows the height, and the texts beside the badge count on it: height 80 gives
    // 208, so a badge starting at 40 ends at 248, before the SDK name at 270; height 56 gives
    // 145.6, ending at 179.6, before the banner title at 200.
    RectTransform* badge = Rect(parent, "TestAdBadge", anchor, pivot, pos, {height * 2.6f, height});
    Fill(badge, kBadge, height * 0.25f);
    Label(Centred(badge->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {height * 2.4f, height}), "Test Ad",
          height * 0.55f, kInk, TextAnchor::MiddleCenter, true);
}

// Rounds up, so 4.2 shows as 5 and 0 appears only when the time is over. The small tolerance stops
// a float slightly above a whole number, such as 3.00005, from showing as 4. Negative input counts
// as 0.
std::string Seconds(float s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s) - 1e-4f)));
}

// A click on a test advertisement opens its advertiser's page, as a real one opens its landing
// page: through the phone's opener, which in a window is the desktop's.
void OpenAdvertiser() {
    if (sdk::AndroidServices* phone = sdk::Services::android()) phone->OpenURL(kTestAdvertiserUrl);
}

}  // namespace

// Declares the references that Build fills in; the options, timers and flags are not among them.
void FullScreenAdView::DeclareFields(engine::FieldList<FullScreenAdView>& f) {
    f.Ref("closeButton", &FullScreenAdView::closeButton_).State();
    f.Ref("countdownBadge", &FullScreenAdView::countdownBadge_).State();
    f.Ref("countdownText", &FullScreenAdView::countdownText_).State();
    f.Ref("rewardText", &FullScreenAdView::rewardText_).State();
    f.Ref("rewardBar", &FullScreenAdView::rewardBar_).State();
}

// The order matters: Build reads the label and the rewarded flag from the options, and Refresh
// shows remaining_. Refreshing here puts the right button and text in place before the first
// Update.
FullScreenAdView* FullScreenAdView::Open(Options options) {
    GameObject* root = Root("Test advertisement", kFullScreenSortingOrder);
    auto* view = root->AddComponent<FullScreenAdView>();
    // Goes with the unscaled clock in Update: the countdown is meant to run on while the app under
    // it is paused.
    view->runsWhileAppPaused = true;
    view->options_ = std::move(options);
    view->remaining_ = view->options_.countdownSeconds;
    view->Build();
    view->Refresh();
    return view;
}

void FullScreenAdView::Build() {
    engine::Transform* root = transform();
    const AdLabel& l = options_.label;
    const Color accent = Accent(l.format);

    RectTransform* backdrop = RectTransform::Of(GameObject::Create("Backdrop", root));
    backdrop->Stretch();
    Fill(backdrop, kBackdrop, 0, true);  // nothing under the advertisement takes presses

    TestBadge(root, {0, 1}, {0, 1}, {40, -60}, 80);
    Label(Rect(root, "Sdk", {0, 1}, {0, 1}, {270, -60}, {560, 80}), l.sdk, 36, Color::FromRGB(0x94A3B8),
          TextAnchor::MiddleLeft);

    RectTransform* badge = Rect(root, "Countdown", {1, 1}, {1, 1}, {-40, -45}, {110, 110});
    // The radius is half of the 110 side, which makes the square a circle.
    Fill(badge, Color(1, 1, 1, 0.18f), 55);
    countdownText_ = Label(Centred(badge->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {110, 110}), "", 52,
                           Color::white(), TextAnchor::MiddleCenter, true);
    countdownBadge_ = badge->gameObject();

    // Same corner, offset and size as the countdown badge: the button takes its place, and Refresh
    // shows one of the two at a time.
    RectTransform* close = Rect(root, "BtnClose", {1, 1}, {1, 1}, {-40, -45}, {110, 110});
    engine::Image* closeFace = Fill(close, Color::white(), 55, true);
    Label(Centred(close->transform(), "Text", {0.5f, 0.5f}, {0, 2}, {110, 110}), "\u2715", 56, kInk,
          TextAnchor::MiddleCenter, true);
    OnPress(close->gameObject(), closeFace, [this] {
        // The callback is looked up at the press, and calling an empty std::function would throw,
        // hence the test. The handler itself closes nothing.
        if (options_.onCloseButton) options_.onCloseButton();
    });
    closeButton_ = close->gameObject();

    RectTransform* card = Centred(root, "Card", {0.5f, 0.5f}, {0, 40}, {920, 1240});
    Fill(card, kPaper, 44);
    engine::Transform* c = card->transform();
    // Parts of the card hang from its top edge and are placed by their centres: 330 down with a
    // height of 580 covers 40 to 620, which leaves a margin of 40 above and room for the network
    // line centred at 700.
    RectTransform* picture = Centred(c, "Picture", {0.5f, 1}, {0, -330}, {840, 580});
    Fill(picture, accent, 32);
    // A few shapes standing in for a creative.
    Fill(Centred(picture->transform(), "Sun", {0.78f, 0.72f}, {0, 0}, {150, 150}), Color(1, 1, 1, 0.35f), 75);
    Fill(Centred(picture->transform(), "Hill", {0.3f, 0.12f}, {0, 0}, {520, 220}), Color(1, 1, 1, 0.22f),
         110);
    Label(Centred(picture->transform(), "Format", {0.5f, 0.5f}, {0, 20}, {780, 150}), l.format, 104,
          Color::white(), TextAnchor::MiddleCenter, true);
    Label(Centred(picture->transform(), "Caption", {0.5f, 0.5f}, {0, -90}, {780, 70}), "Test advertisement",
          44, Color(1, 1, 1, 0.9f), TextAnchor::MiddleCenter);

    const std::string placement = l.placement.empty() ? "(none)" : l.placement;
    Label(Centred(c, "Network", {0.5f, 1}, {0, -700}, {820, 70}), "Network: " + l.network, 46, kInk,
          TextAnchor::MiddleLeft, true);
    Label(Centred(c, "Placement", {0.5f, 1}, {0, -780}, {820, 70}), "Placement: " + placement, 44, kInkSoft,
          TextAnchor::MiddleLeft);
    Label(Centred(c, "Unit", {0.5f, 1}, {0, -850}, {820, 60}), "Unit: " + l.unitId, 32, kInkSoft,
          TextAnchor::MiddleLeft);

    // Only rewarded advertisements get these parts. For the others rewardBar_ and rewardText_ stay
    // empty, which is why Refresh tests them before use.
    if (options_.rewarded) {
        RectTransform* track = Centred(c, "RewardTrack", {0.5f, 1}, {0, -950}, {820, 34});
        Fill(track, kRule, 17);
        RectTransform* bar = RectTransform::Of(GameObject::Create("RewardBar", track->transform()));
        // The bar covers the whole track, and its fillAmount, set in Refresh, decides how much of
        // it is drawn.
        bar->Stretch();
        rewardBar_ = Fill(bar, accent, 17);
        rewardBar_->type = engine::Image::Type::Filled;
        rewardBar_->fillMethod = engine::FillMethod::Horizontal;
        rewardText_ = Label(Centred(c, "RewardText", {0.5f, 1}, {0, -1020}, {820, 70}), "", 42, kInk,
                            TextAnchor::MiddleCenter, true);
    }

    RectTransform* more = Centred(c, "BtnLearnMore", {0.5f, 0}, {0, 110}, {640, 120});
    engine::Image* moreFace = Fill(more, accent, 60, true);
    Label(Centred(more->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 110}), "Learn more", 48,
          Color::white(), TextAnchor::MiddleCenter, true);
    OnPress(more->gameObject(), moreFace, [this] {
        // The click is reported before the page opens, and also when there is no phone service to
        // open it.
        if (options_.onClick) options_.onClick();
        OpenAdvertiser();
    });
}

// Derives what is shown from remaining_ and done_ alone, so it can be called at any time after
// Build and repeated without effect.
void FullScreenAdView::Refresh() {
    const float total = options_.countdownSeconds;
    if (options_.rewarded) {
        // The reward is what is counted down to; leaving is allowed all along.
        if (closeButton_) closeButton_->SetActive(true);
        if (countdownBadge_) countdownBadge_->SetActive(false);
        if (rewardText_)
            rewardText_->text = done_ ? "Reward granted" : "Reward in " + Seconds(remaining_) + " s";
        // The part of the countdown that has passed: with 15 seconds in total and 6 left, 1 - 6/15
        // = 0.6. A total of 0 shows a full bar and avoids dividing by zero.
        if (rewardBar_)
            rewardBar_->fillAmount = total > 0 ? std::clamp(1 - remaining_ / total, 0.0f, 1.0f) : 1;
        return;
    }
    if (closeButton_) closeButton_->SetActive(done_);
    if (countdownBadge_) countdownBadge_->SetActive(!done_);
    if (countdownText_) countdownText_->text = Seconds(remaining_);
}

void FullScreenAdView::Update() {
    // Unscaled time, so an app that sets its time scale to 0 does not freeze the advertisement.
    const float dt = engine::Time::unscaledDeltaTime();
    // Counts from opening and keeps running after the countdown, because the player's close time
    // is measured from the opening too.
    open_ += dt;
    if (!done_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            remaining_ = 0;
            // Set before the callback and never reset, so the end of the countdown is reported
            // once. It also comes before the close below: when both fall into the same frame, the
            // reward is reported first.
            done_ = true;
            if (options_.onCountdownDone) options_.onCountdownDone();
        }
    }
    Refresh();
    const float closeAt = options_.playerCloseSeconds;
    // A negative time means the simulated player never closes the advertisement; 0 closes it in
    // the first Update. The tolerance makes up for rounding in the summed frame times, which could
    // otherwise delay the close by a frame. The flag keeps it to one call, and the callback comes
    // last because it may get rid of the view.
    if (closeAt >= 0 && open_ >= closeAt - 1e-4f && !playerClosed_) {
        playerClosed_ = true;
        if (options_.onCloseButton) options_.onCloseButton();
    }
}

void BannerAdView::DeclareFields(engine::FieldList<BannerAdView>& f) {
    f.Ref("frame", &BannerAdView::frame_).State();
    f.Ref("arrow", &BannerAdView::arrow_).State();
    f.Ref("creative", &BannerAdView::creative_).State();
    f.Ref("title", &BannerAdView::title_).State();
    f.Ref("detail", &BannerAdView::detail_).State();
}

BannerAdView* BannerAdView::Open(Options options) {
    GameObject* root = Root(options.kind == Kind::MRec ? "Test MREC" : "Test banner", kBannerSortingOrder);
    auto* view = root->AddComponent<BannerAdView>();
    view->options_ = std::move(options);
    // Only a collapsible banner with a height to expand to starts expanded. This must be settled
    // before Layout, which picks the height by it.
    view->expanded_ = view->options_.kind == Kind::Collapsible && view->options_.expandedHeight > 0;
    view->Build();
    view->Layout();
    return view;
}

void BannerAdView::Build() {
    const Color accent = Accent(options_.label.format);
    // Anchored and pivoted at the bottom centre, so a change of height in Layout moves only the
    // top edge.
    RectTransform* frame =
        Rect(transform(), "Frame", {0.5f, 0}, {0.5f, 0}, {0, 0}, {options_.width, options_.height});
    engine::Image* face = Fill(frame, options_.kind == Kind::MRec ? kPaper : kStrip,
                               options_.kind == Kind::MRec ? 24 : 0, true);
    // The strip is the advertisement; expanded, only its creative is, and a press elsewhere on
    // it is taken (nothing under it hears it) but is no click.
    OnPress(frame->gameObject(), face, [this] {
        if (expanded_) return;
        if (options_.onClick) options_.onClick();
        OpenAdvertiser();
    });
    frame_ = frame->gameObject();
    engine::Transform* f = frame->transform();

    RectTransform* rule = Rect(f, "Rule", {0.5f, 1}, {0.5f, 1}, {0, 0}, {options_.width, 5});
    // Replaces the single anchor point by the whole top edge. The size delta of 0 then means as
    // wide as the frame, and the rule stays on top when the frame grows or shrinks. The stripe
    // below does the same along the left edge.
    rule->SetAnchors({0, 1}, {1, 1});
    rule->SetSizeDelta({0, 5});
    Fill(rule, kRule);
    RectTransform* stripe = Rect(f, "Accent", {0, 0}, {0, 0}, {0, 0}, {14, 0});
    stripe->SetAnchors({0, 0}, {0, 1});
    stripe->SetSizeDelta({14, 0});
    Fill(stripe, accent);

    TestBadge(f, {0, 1}, {0, 1}, {34, -22}, 56);
    title_ = Label(Rect(f, "Title", {0, 1}, {0, 1}, {200, -16}, {options_.width - 240, 70}), "", 42, kInk,
                   TextAnchor::MiddleLeft, true);
    detail_ = Label(Rect(f, "Detail", {0, 1}, {0, 1}, {200, -84}, {options_.width - 240, 50}), "", 30,
                    kInkSoft, TextAnchor::MiddleLeft);

    // A creative under the title when the view is tall enough for one.
    RectTransform* creative = RectTransform::Of(GameObject::Create("Creative", f));
    creative->Stretch();
    // Leaves 34 units at the sides and the bottom and 150 at the top, where the title and the
    // detail line end at 134.
    creative->SetOffsetMin({34, 34});
    creative->SetOffsetMax({-34, -150});
    // Has a button of its own because the frame's handler ignores presses while expanded. This one
    // reports a click in either state.
    OnPress(creative->gameObject(), Fill(creative, accent, 24, true), [this] {
        if (options_.onClick) options_.onClick();
        OpenAdvertiser();
    });
    Fill(Centred(creative->transform(), "Sun", {0.8f, 0.7f}, {0, 0}, {130, 130}), Color(1, 1, 1, 0.35f), 65);
    Fill(Centred(creative->transform(), "Hill", {0.28f, 0.1f}, {0, 0}, {420, 180}), Color(1, 1, 1, 0.22f),
         90);
    Label(Centred(creative->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, {700, 90}), "Test advertisement",
          56, Color::white(), TextAnchor::MiddleCenter, true);
    creative_ = creative->gameObject();

    if (options_.kind == Kind::Collapsible) {
        // A finger's width at least: 48 dp each way.
        const Vector2 size = {std::max(150.0f, 64 * kUnitsPerDp), std::max(80.0f, kMinTouchDp * kUnitsPerDp)};
        // A child of the root and not of the frame, since it sits above the frame's top edge. Its
        // pivot is the lower right corner, which puts its right side 20 units inside the frame's;
        // Layout sets the height.
        RectTransform* arrow =
            Rect(transform(), "CollapseArrow", {0.5f, 0}, {1, 0}, {options_.width / 2 - 20, 0}, size);
        engine::Image* tab = Fill(arrow, kStrip, 24, true);
        Label(Centred(arrow->transform(), "Text", {0.5f, 0.5f}, {0, -4}, size), "\u25BC", 56, kInk,
              TextAnchor::MiddleCenter, true);
        OnPress(arrow->gameObject(), tab, [this] { Collapse(); });
        arrow_ = arrow->gameObject();
    }
}

// Applies the label and expanded_ to the objects, so it must run after either changes. The rule,
// stripe and creative follow the frame through their anchors and need no sizes here.
void BannerAdView::Layout() {
    const AdLabel& l = options_.label;
    const float height = expanded_ ? options_.expandedHeight : options_.height;
    if (RectTransform* rt = frame()) rt->SetSizeDelta({options_.width, height});
    // The margins of the creative take 184 units of height: at 300 it is 116 tall, while in a
    // strip of 160 nothing would be left for it.
    if (GameObject* creative = creative_.get()) creative->SetActive(height >= 300);
    if (GameObject* arrow = arrow_.get()) {
        arrow->SetActive(expanded_);
        // Follows the current top edge and overlaps it by 8 units, so no gap shows between tab and
        // frame.
        RectTransform::Of(arrow)->SetAnchoredPosition({options_.width / 2 - 20, height - 8});
    }
    std::string title = l.format + " \u00B7 " + l.network;
    if (options_.kind == Kind::Collapsible) title += expanded_ ? " (expanded)" : "";
    if (title_) title_->text = title;
    if (detail_) detail_->text = l.sdk + " \u00B7 " + l.unitId;
}

// Switches the whole root on or off; the label and the expanded state are kept while it is hidden.
void BannerAdView::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

bool BannerAdView::visible() const {
    return gameObject()->activeSelf();
}

// Takes effect in the texts that Layout writes. The accent colour was chosen in Build from the
// first label and stays, and a collapsed banner is not expanded again.
void BannerAdView::SetLabel(const AdLabel& label) {
    options_.label = label;
    Layout();
}

void BannerAdView::Collapse() {
    // Nothing sets expanded_ back to true after opening, so onCollapsed fires at most once. It is
    // called after Layout, when frame() already has the collapsed size.
    if (!expanded_) return;
    expanded_ = false;
    Layout();
    if (options_.onCollapsed) options_.onCollapsed();
}

RectTransform* BannerAdView::frame() const {
    // Null before Build or once the frame object is gone, so callers have to test the result, as
    // Layout does.
    return frame_ ? RectTransform::Of(frame_.get()) : nullptr;
}

}  // namespace sdk::ads
