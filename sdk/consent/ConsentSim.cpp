/*
 * Plays the consent flow: an update sets the status, a load hands out a Form, and showing it
 * either dismisses it at once or builds a sheet that waits for a button or a timer. Button and
 * timer both end in Form::Answer, which records the choice in ConsentSim before the app hears of
 * the dismissal. Completions go through After, tied to the alive_ token. Forms hold that token
 * weakly, so replacing it in Reset cuts off older forms.
 */
#include "sdk/consent/ConsentSim.h"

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

namespace sdk::consent {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using sim::CentredRect;
using sim::Label;

// Above every canvas of the app.
constexpr int kFormSortingOrder = 32000;
constexpr Color kInk = Color::FromRGB(0x202124);
constexpr Color kInkSoft = Color::FromRGB(0x5F6368);
constexpr Color kAccent = Color::FromRGB(0x1A73E8);
constexpr Color kAccentSoft = Color::FromRGB(0xE8F0FE);

constexpr const char* kBody =
    "This app and its partners use your device's identifiers and store and read information on your device "
    "to show you personalised ads and content, to measure ads and content, to learn about their audience and "
    "to improve their services.";

void AddButton(engine::Transform* parent, const char* name, const char* caption, Vector2 pos, Color face,
               Color ink, std::function<void()> onClick) {
    // Anchored to the bottom centre of the parent, so pos.y counts upwards from the card's lower
    // edge.
    RectTransform* rt = CentredRect(parent, name, {0.5f, 0}, pos, {700, 130});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = face;
    // Half the height of 130, which makes the ends fully round.
    img->cornerRadius = 65;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = img;
    button->onClick.AddListener(std::move(onClick));
    RectTransform* label = CentredRect(rt->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {680, 120});
    Label(label, caption, 50, ink, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
}

}  // namespace

// The form on screen, answered by its buttons or the simulated player. A form made before a
// reset of its SDK does nothing after it.
class ConsentSim::Form final : public ConsentForm, public std::enable_shared_from_this<Form> {
public:
    explicit Form(ConsentSim& sdk) : sdk_(&sdk), sdkAlive_(sdk.alive_) {}
    void Show(ErrorCompletion onDismissed) override;
    void Answer(bool consent);
    engine::Ref<engine::GameObject> root;

private:
    // Reset assigns over the same ConsentSim, so the raw pointer looks unchanged afterwards; only
    // the expired token tells an old form from a current one.
    ConsentSim* sdk() const { return sdkAlive_.expired() ? nullptr : sdk_; }
    void Build();

    ConsentSim* sdk_;
    std::weak_ptr<int> sdkAlive_;
    ErrorCompletion onDismissed_;
    // Set by whichever dismissal comes first; a second press or a late timer then does nothing.
    bool dismissed_ = false;
};

ConsentSim& ConsentSim::Installed() {
    // The pointer form of dynamic_cast yields null on a mismatch, which leads to the logic_error
    // below.
    if (auto* c = dynamic_cast<ConsentSim*>(&Services::consent())) return *c;
    throw std::logic_error("the consent SDK installed is not its stand-in");
}

Simulation ConsentSim::ReadSimulation(const SimSection& s) {
    s.WarnUnknown({"update_error", "form_load_error", "form_show_error", "form_required", "auto_answer",
                   "auto_answer_seconds", "auto_answer_in_window"});
    Simulation sim;
    sim.updateError = OptionalText(s, "update_error");
    sim.formLoadError = OptionalText(s, "form_load_error");
    sim.formShowError = OptionalText(s, "form_show_error");
    sim.formRequired = s.GetBool("form_required", true);
    const std::string answer = s.GetChoice("auto_answer", {"consent", "do_not_consent", "none"}, "consent");
    // "none" turns the simulated player off, and autoAnswerConsent is then not consulted.
    sim.autoAnswer = answer != "none";
    sim.autoAnswerConsent = answer == "consent";
    sim.autoAnswerSeconds = static_cast<float>(Seconds(s, "auto_answer_seconds", 1.5, 600));
    sim.autoAnswerInWindow = s.GetBool("auto_answer_in_window", false);
    return sim;
}

// The sheet is destroyed first because the assignment clears showing_, the way to reach it. The
// assignment also brings a fresh alive_, which expires the token held by earlier forms. The
// onDismissed callback of a form on screen is not run.
void ConsentSim::Reset() {
    if (showing_)
        if (GameObject* go = showing_->root.get()) engine::Destroy(go);
    *this = ConsentSim();
}

void ConsentSim::RequestConsentInfoUpdate(const RequestParameters& params, ErrorCompletion done) {
    requests_.push_back(std::string("update(underAge=") +
                        (params.tagForUnderAgeOfConsent ? "true" : "false") + ")");
    // Copied at the time of the call, so a Configure made before the completion does not change
    // this error. formRequired, in contrast, is read when the completion runs.
    const std::optional<std::string> error = sim_.updateError;
    After(
        0,
        [this, error, done = std::move(done)] {
            if (error) {
                requests_.push_back("update:error " + *error);
                // Code 1 marks a failed update; loading uses 2 and showing uses 3. The status
                // stays as it was.
                if (done) done(FormError{1, *error});
                return;
            }
            // An answer already given survives later updates, so the player is not asked again
            // until a Reset.
            if (status_ != ConsentStatus::Obtained)
                status_ = sim_.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
            requests_.push_back("update:ok");
            if (done) done(std::nullopt);
        },
        alive_);
}

void ConsentSim::LoadConsentForm(FormCompletion done) {
    requests_.push_back("load");
    const std::optional<std::string> error = sim_.formLoadError;
    After(
        0,
        [this, error, done = std::move(done)] {
            if (error) {
                requests_.push_back("load:error " + *error);
                if (done) done(nullptr, FormError{2, *error});
                return;
            }
            requests_.push_back("load:ok");
            // Must be owned by a shared_ptr, since Show and Answer call shared_from_this.
            if (done) done(std::make_shared<Form>(*this), std::nullopt);
        },
        alive_);
}

void ConsentSim::Answer(bool consent) {
    consented_ = consent;
    status_ = ConsentStatus::Obtained;
    requests_.push_back(consent ? "answer:consent" : "answer:do_not_consent");
}

void ConsentSim::Form::Show(ErrorCompletion onDismissed) {
    ConsentSim* owner = sdk();
    // A form from before a Reset returns without ever calling onDismissed.
    if (!owner) return;
    ConsentSim& sdk = *owner;
    sdk.requests_.push_back("show");
    onDismissed_ = std::move(onDismissed);
    const Simulation& sim = sdk.sim_;
    auto self = shared_from_this();
    // A configured error wins over the other two reasons: with form_show_error set and
    // form_required false, the app gets error 3, not a clean dismissal.
    if (sim.formShowError || !sim.formRequired || sdk.status_ == ConsentStatus::Obtained) {
        // Nothing for the player to answer: dismissed at once.
        const std::optional<std::string> error = sim.formShowError;
        After(
            0,
            [self, error] {
                if (self->dismissed_) return;
                self->dismissed_ = true;
                // Uses sdk_ without the sdk() check, relying on the alive_ token passed to After
                // to drop this callback after a Reset.
                self->sdk_->requests_.push_back(error ? "dismissed:error " + *error : "dismissed:ok");
                if (self->onDismissed_)
                    self->onDismissed_(error ? std::optional<FormError>(FormError{3, *error}) : std::nullopt);
            },
            sdk.alive_);
        return;
    }
    Build();
    // The buttons hold only weak pointers, so without this a form the app lets go of would vanish
    // and its buttons would do nothing.
    sdk.showing_ = self;
    const bool window = engine::Rendering::mode() == engine::Rendering::Mode::Window;
    // With the default settings, a run without a window answers "consent" after 1.5 seconds, while
    // in a window no timer starts.
    if (sim.autoAnswer && (!window || sim.autoAnswerInWindow)) {
        const bool consent = sim.autoAnswerConsent;
        // The timer is not cancelled by a button press; Form::Answer ignores it through
        // dismissed_.
        After(
            sim.autoAnswerSeconds, [self, consent] { self->Answer(consent); }, sdk.alive_);
    }
}

void ConsentSim::Form::Answer(bool consent) {
    ConsentSim* owner = sdk();
    if (dismissed_ || !owner) return;
    dismissed_ = true;
    // Taken before showing_ is reset, which may release another owner while this method is still
    // running.
    auto self = shared_from_this();
    ConsentSim& sdk = *owner;
    // Cleared only if it is this form, so another form shown since keeps its owner.
    if (sdk.showing_ == self) sdk.showing_.reset();
    // Recorded before the dismissal is queued, so onDismissed already finds the status Obtained.
    sdk.Answer(consent);
    if (GameObject* go = root.get()) engine::Destroy(go);
    sdk.requests_.push_back("dismissed:ok");
    // The dismissal arrives after the form has gone from the screen.
    After(
        0,
        [self] {
            if (self->onDismissed_) self->onDismissed_(std::nullopt);
        },
        sdk.alive_);
}

void ConsentSim::Form::Build() {
    GameObject* form = sim::SheetRoot("Consent form", kFormSortingOrder, 0.5f);
    root = form;

    GameObject* dimGo = GameObject::Create("Dim", form->transform());
    RectTransform::Of(dimGo)->Stretch();
    dimGo->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);

    RectTransform* card = CentredRect(form->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {960, 1100});
    auto* cardImg = card->gameObject()->AddComponent<engine::Image>();
    cardImg->color = Color::white();
    cardImg->cornerRadius = 40;

    engine::Transform* c = card->transform();
    RectTransform* badge = CentredRect(c, "Badge", {0.5f, 1}, {0, -120}, {120, 120});
    auto* badgeImg = badge->gameObject()->AddComponent<engine::Image>();
    badgeImg->color = kAccentSoft;
    // Half of 120, which turns the square badge into a circle.
    badgeImg->cornerRadius = 60;
    Label(CentredRect(badge->transform(), "Mark", {0.5f, 0.5f}, {0, 0}, {120, 120}), "i", 72, kAccent,
          engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    Label(CentredRect(c, "Title", {0.5f, 1}, {0, -270}, {860, 120}),
          "This app asks for your consent to use your data", 48, kInk, engine::TextAnchor::MiddleCenter,
          engine::FontStyle::Bold)
        ->wrap = true;
    // Offsets are measured from the card's top edge to the centre of each rectangle: this one
    // covers 350 to 710 of the card's 1100 units. The upper button, centred 290 above the bottom,
    // starts at 745, so longer text has little room to grow.
    Label(CentredRect(c, "Body", {0.5f, 1}, {0, -530}, {840, 360}), kBody, 36, kInkSoft,
          engine::TextAnchor::UpperLeft);

    // A shared pointer in the callbacks would let the buttons keep the form alive as long as they
    // exist.
    std::weak_ptr<Form> weak = weak_from_this();
    AddButton(c, "BtnConsent", "Consent", {0, 290}, kAccent, Color::white(), [weak] {
        if (auto form = weak.lock()) form->Answer(true);
    });
    AddButton(c, "BtnDoNotConsent", "Do not consent", {0, 130}, kAccentSoft, kAccent, [weak] {
        if (auto form = weak.lock()) form->Answer(false);
    });
}

}  // namespace sdk::consent
