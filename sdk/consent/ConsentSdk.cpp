#include "sdk/consent/ConsentSdk.h"

#include "engine/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/sim/After.h"
#include "sdk/sim/SimReading.h"

namespace sdk::consent {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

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

RectTransform* Rect(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(RectTransform* at, const char* text, float size, Color color, engine::TextAnchor align,
                    engine::FontStyle style = engine::FontStyle::Normal) {
    auto* t = at->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = style;
    return t;
}

void AddButton(engine::Transform* parent, const char* name, const char* caption, Vector2 pos, Color face,
               Color ink, std::function<void()> onClick) {
    RectTransform* rt = Rect(parent, name, {0.5f, 0}, pos, {700, 130});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = face;
    img->cornerRadius = 65;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = img;
    button->onClick.AddListener(std::move(onClick));
    RectTransform* label = Rect(rt->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {680, 120});
    Label(label, caption, 50, ink, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
}

}  // namespace

ConsentSdk& ConsentSdk::Instance() {
    static ConsentSdk sdk;
    return sdk;
}

Simulation ConsentSdk::ReadSimulation(const SimSection& s) {
    s.WarnUnknown({"update_error", "form_load_error", "form_show_error", "form_required", "auto_answer",
                   "auto_answer_seconds", "auto_answer_in_window"});
    Simulation sim;
    sim.updateError = OptionalText(s, "update_error");
    sim.formLoadError = OptionalText(s, "form_load_error");
    sim.formShowError = OptionalText(s, "form_show_error");
    sim.formRequired = s.GetBool("form_required", true);
    const std::string answer = s.GetChoice("auto_answer", {"consent", "do_not_consent", "none"}, "consent");
    sim.autoAnswer = answer != "none";
    sim.autoAnswerConsent = answer == "consent";
    sim.autoAnswerSeconds = static_cast<float>(Seconds(s, "auto_answer_seconds", 1.5, 600));
    sim.autoAnswerInWindow = s.GetBool("auto_answer_in_window", false);
    return sim;
}

void ConsentSdk::Reset() {
    if (showing_)
        if (GameObject* go = showing_->root_.get()) engine::Destroy(go);
    *this = ConsentSdk();
}

void ConsentSdk::RequestConsentInfoUpdate(const RequestParameters& params, ErrorCompletion done) {
    requests_.push_back(std::string("update(underAge=") +
                        (params.tagForUnderAgeOfConsent ? "true" : "false") + ")");
    const std::optional<std::string> error = sim_.updateError;
    After(
        0,
        [this, error, done = std::move(done)] {
            if (error) {
                requests_.push_back("update:error " + *error);
                if (done) done(FormError{1, *error});
                return;
            }
            if (status_ != ConsentStatus::Obtained)
                status_ = sim_.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
            requests_.push_back("update:ok");
            if (done) done(std::nullopt);
        },
        alive_);
}

void ConsentSdk::LoadConsentForm(FormCompletion done) {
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
            if (done) done(std::make_shared<ConsentForm>(), std::nullopt);
        },
        alive_);
}

void ConsentSdk::Answer(bool consent) {
    consented_ = consent;
    status_ = ConsentStatus::Obtained;
    requests_.push_back(consent ? "answer:consent" : "answer:do_not_consent");
}

void ConsentForm::Show(ErrorCompletion onDismissed) {
    ConsentSdk& sdk = ConsentSdk::Instance();
    sdk.requests_.push_back("show");
    onDismissed_ = std::move(onDismissed);
    const Simulation& sim = sdk.sim_;
    auto self = shared_from_this();
    if (sim.formShowError || !sim.formRequired || sdk.status_ == ConsentStatus::Obtained) {
        // Nothing for the player to answer: dismissed at once.
        const std::optional<std::string> error = sim.formShowError;
        After(
            0,
            [self, error] {
                if (self->dismissed_) return;
                self->dismissed_ = true;
                ConsentSdk::Instance().requests_.push_back(error ? "dismissed:error " + *error
                                                                 : "dismissed:ok");
                if (self->onDismissed_)
                    self->onDismissed_(error ? std::optional<FormError>(FormError{3, *error}) : std::nullopt);
            },
            sdk.alive_);
        return;
    }
    Build();
    sdk.showing_ = self;
    const bool window = engine::Rendering::mode() == engine::Rendering::Mode::Window;
    if (sim.autoAnswer && (!window || sim.autoAnswerInWindow)) {
        const bool consent = sim.autoAnswerConsent;
        After(
            sim.autoAnswerSeconds, [self, consent] { self->Answer(consent); }, sdk.alive_);
    }
}

void ConsentForm::Answer(bool consent) {
    if (dismissed_) return;
    dismissed_ = true;
    auto self = shared_from_this();
    ConsentSdk& sdk = ConsentSdk::Instance();
    if (sdk.showing_ == self) sdk.showing_.reset();
    sdk.Answer(consent);
    if (GameObject* go = root_.get()) engine::Destroy(go);
    sdk.requests_.push_back("dismissed:ok");
    // The dismissal arrives after the form has gone from the screen.
    After(
        0,
        [self] {
            if (self->onDismissed_) self->onDismissed_(std::nullopt);
        },
        sdk.alive_);
}

void ConsentForm::Build() {
    GameObject* root = GameObject::Create("Consent form");
    engine::DontDestroyOnLoad(root);
    root_ = root;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kFormSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The form takes presses even in a scene without an event system of its own.
    if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();

    GameObject* dimGo = GameObject::Create("Dim", root->transform());
    RectTransform::Of(dimGo)->Stretch();
    dimGo->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);

    RectTransform* card = Rect(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {960, 1100});
    auto* cardImg = card->gameObject()->AddComponent<engine::Image>();
    cardImg->color = Color::white();
    cardImg->cornerRadius = 40;

    engine::Transform* c = card->transform();
    RectTransform* badge = Rect(c, "Badge", {0.5f, 1}, {0, -120}, {120, 120});
    auto* badgeImg = badge->gameObject()->AddComponent<engine::Image>();
    badgeImg->color = kAccentSoft;
    badgeImg->cornerRadius = 60;
    Label(Rect(badge->transform(), "Mark", {0.5f, 0.5f}, {0, 0}, {120, 120}), "i", 72, kAccent,
          engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    Label(Rect(c, "Title", {0.5f, 1}, {0, -270}, {860, 120}),
          "This app asks for your consent to use your data", 48, kInk, engine::TextAnchor::MiddleCenter,
          engine::FontStyle::Bold)
        ->wrap = true;
    Label(Rect(c, "Body", {0.5f, 1}, {0, -530}, {840, 360}), kBody, 36, kInkSoft,
          engine::TextAnchor::UpperLeft);

    std::weak_ptr<ConsentForm> weak = weak_from_this();
    AddButton(c, "BtnConsent", "Consent", {0, 290}, kAccent, Color::white(), [weak] {
        if (auto form = weak.lock()) form->Answer(true);
    });
    AddButton(c, "BtnDoNotConsent", "Do not consent", {0, 130}, kAccentSoft, kAccent, [weak] {
        if (auto form = weak.lock()) form->Answer(false);
    });
}

}  // namespace sdk::consent
