/*
 * Simulates the store's review flow. A request ends in a numbered ReviewInfo or the configured
 * error; launching with that number puts a sheet with five stars on screen. One of its two
 * buttons, or a timer when there is no window, closes the sheet and finishes the operation the app
 * polls. Steps along the way are appended to requests_ as short texts. A sheet reaches the
 * simulation through a pointer guarded by the alive_ token, and sheets_ lists those still open.
 */
#include "sdk/review/ReviewSim.h"

#include <functional>
#include <stdexcept>

#include "engine/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/sim/After.h"
#include "sdk/sim/Services.h"
#include "sdk/sim/SheetParts.h"
#include "sdk/sim/SimReading.h"

namespace sdk::review {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using sim::CentredRect;
using sim::Label;

// Above every canvas of the app.
constexpr int kSheetSortingOrder = 32000;
constexpr Color kInk = Color::FromRGB(0x202124);
constexpr Color kInkSoft = Color::FromRGB(0x5F6368);
constexpr Color kAccent = Color::FromRGB(0x01875F);
constexpr Color kAccentSoft = Color::FromRGB(0xE6F4EA);
constexpr Color kStar = Color::FromRGB(0xF4B400);
constexpr Color kStarOff = Color::FromRGB(0xDADCE0);

engine::Button* AddButton(engine::Transform* parent, const char* name, const char* caption, Vector2 pos,
                          Color face, Color ink, std::function<void()> onClick) {
    RectTransform* rt = CentredRect(parent, name, {0.5f, 0}, pos, {360, 130});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = face;
    // Half the height of 130, which makes the button's ends full half circles.
    img->cornerRadius = 65;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = img;
    button->onClick.AddListener(std::move(onClick));
    Label(CentredRect(rt->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {340, 120}), caption, 46, ink,
          engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    return button;
}

}  // namespace

// The store's review sheet: stars, "Submit", "Not now". Either button ends the flow.
class ReviewSim::Sheet {
public:
    Sheet(ReviewSim& sdk, std::shared_ptr<Operation<bool>> op)
        : sdk_(&sdk), alive_(sdk.alive_), op_(std::move(op)) {}

    void Build();
    void Choose(int stars);
    void Close(bool submit);

    // Set by Build and cleared by Close; Choose and Close do nothing while it is null.
    engine::Ref<engine::GameObject> root;

private:
    // Null once the simulation's token has expired, so callers must test the result before
    // touching the simulation.
    ReviewSim* sdk() const { return alive_.expired() ? nullptr : sdk_; }

    ReviewSim* sdk_;
    std::weak_ptr<int> alive_;
    std::shared_ptr<Operation<bool>> op_;
    // 0 means no star chosen yet, which is what holds Submit back.
    int stars_ = 0;
    std::vector<engine::Ref<engine::Text>> starMarks_;
    engine::Ref<engine::Button> submit_;
};

ReviewSim& ReviewSim::Installed() {
    if (auto* r = dynamic_cast<ReviewSim*>(&Services::review())) return *r;
    throw std::logic_error("the review SDK installed is not its stand-in");
}

Simulation ReviewSim::ReadSimulation(const SimSection& s) {
    s.WarnUnknown({"request_error", "launch_seconds"});
    Simulation sim;
    sim.requestError = OptionalText(s, "request_error");
    sim.launchSeconds = static_cast<float>(Seconds(s, "launch_seconds", 1, 600));
    return sim;
}

std::shared_ptr<Operation<ReviewInfo>> ReviewSim::RequestReviewFlow() {
    requests_.push_back("request");
    auto op = std::make_shared<Operation<ReviewInfo>>();
    // Read now and not in the callback, so changing the simulation while a request is pending does
    // not alter its answer.
    const std::optional<std::string> error = sim_.requestError;
    const int flow = ++flows_;
    After(
        0,
        [this, op, error, flow] {
            if (error) {
                op->error = error;
                requests_.push_back("request:error " + *error);
            } else {
                op->result = ReviewInfo{flow};
                requests_.push_back("request:ok");
            }
            op->isDone = true;
        },
        alive_);
    return op;
}

std::shared_ptr<Operation<bool>> ReviewSim::LaunchReviewFlow(const ReviewInfo& info) {
    requests_.push_back("launch");
    auto op = std::make_shared<Operation<bool>>();
    // A default ReviewInfo has flow 0 and is turned down here. The refusal arrives through the
    // operation, like other outcomes, and no sheet is built.
    if (info.flow <= 0) {
        // A flow the store never handed out.
        After(
            0,
            [op] {
                op->error = "unknown review flow";
                op->isDone = true;
            },
            alive_);
        return op;
    }
    auto sheet = std::make_shared<Sheet>(*this, op);
    sheets_.push_back(sheet);
    sheet->Build();
    // Without a window nobody can press a button, so the sheet closes itself as "Not now" after
    // launchSeconds.
    if (engine::Rendering::mode() != engine::Rendering::Mode::Window) {
        // Held weakly, so the timer does not keep a closed sheet alive; if it has gone by then,
        // the callback does nothing.
        std::weak_ptr<Sheet> weak = sheet;
        After(
            sim_.launchSeconds,
            [weak] {
                if (auto s = weak.lock()) s->Close(false);
            },
            alive_);
    }
    return op;
}

void ReviewSim::Reset() {
    // The objects on screen must go first, because the assignment below drops sheets_ and with it
    // the way to reach them.
    for (const auto& sheet : sheets_)
        if (engine::GameObject* go = sheet->root.get()) engine::Destroy(go);
    *this = ReviewSim();
}

engine::GameObject* ReviewSim::sheet() const {
    // With several sheets open, the one launched last is returned.
    return sheets_.empty() ? nullptr : sheets_.back()->root.get();
}

void ReviewSim::Sheet::Choose(int stars) {
    ReviewSim* owner = sdk();
    if (!owner || !root) return;
    // A later choice replaces the earlier one, and each is recorded.
    stars_ = stars;
    owner->requests_.push_back("stars:" + std::to_string(stars));
    // Mark i belongs to star i + 1: choosing 3 colours marks 0, 1 and 2 and greys out 3 and 4.
    for (std::size_t i = 0; i < starMarks_.size(); ++i)
        if (engine::Text* t = starMarks_[i].get()) t->color = static_cast<int>(i) < stars ? kStar : kStarOff;
    if (engine::Button* b = submit_.get()) b->SetInteractable(true);
}

void ReviewSim::Sheet::Close(bool submit) {
    ReviewSim* owner = sdk();
    if (!owner || !root) return;
    // The same rule that keeps the Submit button disabled: without a star the call is ignored and
    // the sheet stays open.
    if (submit && stars_ == 0) return;
    owner->requests_.push_back(submit ? "submit" : "not_now");
    if (engine::GameObject* go = root.get()) engine::Destroy(go);
    root = nullptr;
    std::erase_if(owner->sheets_, [this](const auto& s) { return s.get() == this; });
    // The flow ends after the sheet has gone from the screen.
    After(
        0,
        [owner, op = op_] {
            owner->requests_.push_back("launch:done");
            // The result is true for both buttons, so the app cannot tell from it whether a rating
            // was given; only requests_ shows that.
            op->result = true;
            op->isDone = true;
        },
        owner->alive_);
}

void ReviewSim::Sheet::Build() {
    GameObject* sheet = sim::SheetRoot("Review sheet", kSheetSortingOrder, 0);
    root = sheet;

    GameObject* dim = GameObject::Create("Dim", sheet->transform());
    RectTransform::Of(dim)->Stretch();
    dim->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    // A sheet from the bottom edge, as the store draws it.
    RectTransform* card = CentredRect(sheet->transform(), "Card", {0.5f, 0}, {0, 420}, {1080, 840});
    auto* face = card->gameObject()->AddComponent<engine::Image>();
    face->color = Color::white();
    face->cornerRadius = 48;
    engine::Transform* c = card->transform();
    Label(CentredRect(c, "Store", {0.5f, 1}, {0, -70}, {960, 60}), "Store (test)", 34, kInkSoft,
          engine::TextAnchor::MiddleCenter);
    // Without an Android service the line for the app's name is left empty.
    const std::string app = Services::android() ? Services::android()->GetPackageName() : std::string();
    Label(CentredRect(c, "Title", {0.5f, 1}, {0, -160}, {960, 90}), "Rate this app", 56, kInk,
          engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    Label(CentredRect(c, "App", {0.5f, 1}, {0, -240}, {960, 60}), app, 34, kInkSoft,
          engine::TextAnchor::MiddleCenter);
    // Stars are spaced 170 apart around the middle one: i = 1 to 5 gives x = -340, -170, 0, 170
    // and 340. At 150 wide they leave gaps of 20.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "BtnStar" + std::to_string(i);
        RectTransform* star = CentredRect(c, name.c_str(), {0.5f, 1}, {(i - 3) * 170.0f, -390}, {150, 150});
        auto* target = star->gameObject()->AddComponent<engine::Image>();
        // Fully transparent: the image only gives the button its 150 x 150 target, while the star
        // seen is the text mark on top.
        target->color = Color(1, 1, 1, 0);
        auto* button = star->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = target;
        button->onClick.AddListener([this, i] { Choose(i); });
        starMarks_.push_back(Label(CentredRect(star->transform(), "Mark", {0.5f, 0.5f}, {0, 0}, {150, 150}),
                                   "\u2605", 120, kStarOff, engine::TextAnchor::MiddleCenter));
    }
    submit_ =
        AddButton(c, "BtnSubmit", "Submit", {200, 130}, kAccent, Color::white(), [this] { Close(true); });
    // Choose enables it once a star has been picked.
    submit_->SetInteractable(false);
    // Centres at -200 and 200 with widths of 360 leave 40 between the two buttons.
    AddButton(c, "BtnNotNow", "Not now", {-200, 130}, kAccentSoft, kAccent, [this] { Close(false); });
}

}  // namespace sdk::review
