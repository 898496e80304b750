#pragma once
// The platform's privacy-consent SDK: the app asks it to update the consent information, loads
// the consent form and shows it; the form is dismissed when the player has answered.
// Completions arrive later, on the main thread. The stand-in is ConsentSim.
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Puts the form on screen; `onDismissed` runs once the player has answered (or at once
    // with an error, or without input when no form is required).
    virtual void Show(ErrorCompletion onDismissed) = 0;
};
using FormCompletion = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;
    // The SDK installed in sdk::Services.
    static ConsentSdk& Instance();

    virtual void RequestConsentInfoUpdate(const RequestParameters& params, ErrorCompletion done) = 0;
    virtual void LoadConsentForm(FormCompletion done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
};

}  // namespace sdk::consent
