/*
 * Runs the consent step as a chain of SDK callbacks: update the information, load the form, show
 * it, finish. An error at any stage is logged and ends the chain early through the same finishing
 * method, so start-up does not hang on it. A stored answer skips the chain.
 */
#include "game/services/CMP.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "sdk/consent/ConsentSdk.h"

namespace Pimzap {

using sdk::consent::ConsentSdk;
using sdk::consent::FormError;

void CMP::Start() {
    if (engine::PlayerPrefs::HasKey(kConsentKey)) {
        Finish();
        return;
    }
    // The SDK answers later, so each callback looks the component up again and stops if it is
    // gone.
    engine::Ref<CMP> self = this;
    ConsentSdk::Instance().RequestConsentInfoUpdate(
        {.tagForUnderAgeOfConsent = false}, [self](std::optional<FormError> error) {
            CMP* cmp = self.get();
            if (!cmp) return;
            if (error) {
                engine::Debug::LogError("Consent information could not be updated: " + error->message);
                cmp->Finish();
                return;
            }
            ConsentSdk::Instance().LoadConsentForm(
                [self](const std::shared_ptr<sdk::consent::ConsentForm>& form,
                       const std::optional<FormError>& loadError) {
                    CMP* c = self.get();
                    if (!c) return;
                    if (loadError || !form) {
                        engine::Debug::LogError("Consent form could not be loaded: " +
                                                (loadError ? loadError->message : std::string("no form")));
                        c->Finish();
                        return;
                    }
                    // Keeps the form alive while it is on screen; the dismissal releases it.
                    c->form_ = form;
                    form->Show([self](const std::optional<FormError>& dismissError) {
                        CMP* d = self.get();
                        if (!d) return;
                        if (dismissError)
                            engine::Debug::LogError("Consent form was dismissed with an error: " +
                                                    dismissError->message);
                        else
                            engine::PlayerPrefs::SetInt(kConsentKey, 1);
                        d->form_.reset();
                        d->Finish();
                    });
                });
        });
}

void CMP::Finish() {
    if (finished_) return;
    // Set before the listeners run, so a call made from one of them cannot raise the event twice.
    finished_ = true;
    consentCallback.Invoke();
}

}  // namespace Pimzap
