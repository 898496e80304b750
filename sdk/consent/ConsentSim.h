#pragma once
// Stand-in for the privacy-consent SDK. The form is drawn over everything on screen, on a
// canvas of its own, with two buttons: "Consent" and "Do not consent". In a window the player
// answers it; in runs without a window (or when the simulation asks for it) the simulation
// answers after a while.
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/consent/ConsentSdk.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk::consent {

struct Simulation {
    std::optional<std::string> updateError, formLoadError, formShowError;
    bool formRequired = true;
    bool autoAnswer = true;
    bool autoAnswerConsent = true;
    float autoAnswerSeconds = 1.5f;
    bool autoAnswerInWindow = false;
};

class ConsentSim final : public ConsentSdk {
public:
    // The stand-in installed in sdk::Services. Throws std::logic_error when another SDK is.
    static ConsentSim& Installed();
    // Reads section "consent"; a bad value throws std::runtime_error naming the file and field.
    static Simulation ReadSimulation(const SimSection& section);
    void Configure(const Simulation& sim) { sim_ = sim; }
    const Simulation& simulation() const { return sim_; }
    // Default simulation, nothing asked, no form on screen.
    void Reset();

    void RequestConsentInfoUpdate(const RequestParameters& params, ErrorCompletion done) override;
    void LoadConsentForm(FormCompletion done) override;
    ConsentStatus consentStatus() const override { return status_; }
    // The player's answer, once given.
    std::optional<bool> consented() const { return consented_; }

    // What the app asked and what happened, in order: "update(underAge=false)", "update:ok",
    // "update:error ...", "load", "load:ok", "load:error ...", "show", "answer:consent",
    // "dismissed:ok", "dismissed:error ...".
    const std::vector<std::string>& requests() const { return requests_; }

private:
    class Form;
    void Answer(bool consent);

    Simulation sim_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> consented_;
    std::vector<std::string> requests_;
    std::shared_ptr<Form> showing_;  // kept alive while on screen
    // Completions asked for before a Reset are dropped with it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::consent
