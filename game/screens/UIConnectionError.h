#pragma once
// The dialog that tells the player the device is offline. It follows the connectivity
// monitor: a lost connection opens it (when the settings require a connection and the level
// being played is high enough), the connection back closes it. Its button asks the monitor to
// check at once: while the check runs it says so, and when the answer is still offline the
// message says that; only a connection closes the dialog.
#include <cstddef>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class UIConnectionError : public engine::Component {
    ENGINE_COMPONENT(UIConnectionError)
public:
    static inline engine::Ref<UIConnectionError> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlConnectionError;
    engine::Ref<engine::Transform> dialog;  // punched when the dialog opens
    engine::Ref<engine::Text> txtMessage;   // what the dialog tells the player
    engine::Ref<engine::Text> txtTryAgain;  // the try-again button's label

    static constexpr const char* kMessage = "Check your Wi-Fi or mobile data, then try again.";
    static constexpr const char* kChecking = "Checking the connection...";
    static constexpr const char* kStillOffline =
        "Still offline. Check your Wi-Fi or mobile data, then try again.";
    static constexpr const char* kTryAgain = "TRY AGAIN";
    static constexpr const char* kCheckingLabel = "CHECKING...";

    // true: shown, when the hub requires a connection from a level not above the one being
    // played. false: hidden, whatever the settings.
    void DisplayPanelConnectionError(bool enable);
    void OnClickButtonTryAgain();

    bool isShown() const { return pnlConnectionError && pnlConnectionError->activeSelf(); }
    // A try-again check is running.
    bool isChecking() const { return checking_; }

    static void DeclareFields(engine::FieldList<UIConnectionError>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::IEnumerator Subscribe();
    void ShowState(const char* message, const char* label);
    void CheckAnswered(bool online);

    std::size_t onConnect_ = 0, onDisconnect_ = 0;
    bool checking_ = false;
};

struct ScreenContext;

// Builds the dialog, hidden, as the next screen of the controller.
UIConnectionError* BuildConnectionErrorScreen(ScreenContext& ctx);

}  // namespace Zorvin
