#pragma once
// Settles privacy consent before the advertising starts. The first launches ask the consent
// SDK to update its information, load its form and show it; a form the player dismissed
// cleanly is remembered in the preference "googleconsent", and from then on the step is
// skipped. Whatever happens, `consentCallback` is raised once, so the start-up goes on.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace sdk::consent {
class ConsentForm;
}

namespace Pimzap {

class CMP : public engine::Component {
    ENGINE_COMPONENT(CMP)
public:
    static constexpr const char* kConsentKey = "googleconsent";

    // Raised once when the consent step is over; its listeners are a scene setting.
    engine::Event<> consentCallback;

    void Start() override;

private:
    void Finish();

    std::shared_ptr<sdk::consent::ConsentForm> form_;
    bool finished_ = false;
};

}  // namespace Pimzap
