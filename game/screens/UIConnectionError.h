#pragma once
// The dialog that tells the player the device is offline. It follows the connectivity
// monitor: a lost connection opens it (when the settings require a connection and the level
// being played is high enough), the connection back closes it. Its button asks the monitor to
// check at once; the dialog itself changes only when the monitor answers.
#include <cstddef>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Zorvin {

class UIConnectionError : public engine::Component {
    ENGINE_COMPONENT(UIConnectionError)
public:
    static inline engine::Ref<UIConnectionError> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlConnectionError;
    engine::Ref<engine::Transform> dialog;  // punched when the dialog opens

    // true: shown, when the hub requires a connection from a level not above the one being
    // played. false: hidden, whatever the settings.
    void DisplayPanelConnectionError(bool enable);
    void OnClickButtonTryAgain();

    bool isShown() const { return pnlConnectionError && pnlConnectionError->activeSelf(); }

    static void DeclareFields(engine::FieldList<UIConnectionError>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::IEnumerator Subscribe();

    std::size_t onConnect_ = 0, onDisconnect_ = 0;
};

struct ScreenContext;

// Builds the dialog, hidden, as the next screen of the controller.
UIConnectionError* BuildConnectionErrorScreen(ScreenContext& ctx);

}  // namespace Zorvin
