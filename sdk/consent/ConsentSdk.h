#pragma once
// Stand-in for the platform's privacy-consent SDK: the app asks it to update the consent
// information, loads the consent form and shows it; the form is dismissed when the player has
// answered. Completions arrive later, on the main thread.
//
// The form is drawn over everything on screen, on a canvas of its own, with two buttons:
// "Consent" and "Do not consent". In a window the player answers it; in runs without a window
// (or when the simulation asks for it) the simulation answers after a while.
//
// Section "consent" of the services simulation file (every key optional):
//   update_error           text or null: the update completes with this error
//   form_load_error        text or null: loading the form fails with this error
//   form_show_error        text or null: the form is dismissed at once with this error
//   form_required          false: the form needs no input and is dismissed at once, no error
//   auto_answer            "consent" or "do_not_consent": the simulated player's answer;
//                          "none": nobody answers but a press on the form, in any run
//   auto_answer_seconds    how long the simulated player reads the form (real seconds, 0-600)
//   auto_answer_in_window  true: the simulation answers in a window too
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk::consent {

struct FormError {
    int errorCode = 0;
    std::string message;
};
using ErrorCompletion = std::function<void(std::optional<FormError>)>;

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class ConsentForm;
using FormCompletion = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

struct Simulation {
    std::optional<std::string> updateError, formLoadError, formShowError;
    bool formRequired = true;
    bool autoAnswer = true;
    bool autoAnswerConsent = true;
    float autoAnswerSeconds = 1.5f;
    bool autoAnswerInWindow = false;
};

class ConsentSdk {
public:
    static ConsentSdk& Instance();

    // Reads section "consent"; a bad value throws std::runtime_error naming the file and field.
    static Simulation ReadSimulation(const SimSection& section);
    void Configure(const Simulation& sim) { sim_ = sim; }
    const Simulation& simulation() const { return sim_; }
    // Default simulation, nothing asked, no form on screen.
    void Reset();

    void RequestConsentInfoUpdate(const RequestParameters& params, ErrorCompletion done);
    void LoadConsentForm(FormCompletion done);
    ConsentStatus consentStatus() const { return status_; }
    // The player's answer, once given.
    std::optional<bool> consented() const { return consented_; }

    // What the app asked and what happened, in order: "update(underAge=false)", "update:ok",
    // "update:error ...", "load", "load:ok", "load:error ...", "show", "answer:consent",
    // "dismissed:ok", "dismissed:error ...".
    const std::vector<std::string>& requests() const { return requests_; }

private:
    friend class ConsentForm;
    void Answer(bool consent);

    Simulation sim_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> consented_;
    std::vector<std::string> requests_;
    std::shared_ptr<ConsentForm> showing_;  // kept alive while on screen
    // Completions asked for before a Reset are dropped with it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    // Puts the form on screen; `onDismissed` runs once the player has answered (or at once with
    // the simulated show error, or without input when no form is required).
    void Show(ErrorCompletion onDismissed);
    // The form's root object while it is on screen.
    engine::GameObject* shown() const { return root_.get(); }
    // Answers as the buttons do.
    void Answer(bool consent);

private:
    friend class ConsentSdk;
    void Build();

    engine::Ref<engine::GameObject> root_;
    ErrorCompletion onDismissed_;
    bool dismissed_ = false;
};

}  // namespace sdk::consent
